/*
 * Guards the checked pack and unpack templates: they call this before touching a buffer, so a
 * refused record or array is left wholly unprocessed.
 */
#include "state/records/NVPacking.h"

#include "core/Logger.h"

bool NVPacking::HasRoom(const void* buffer, std::size_t length, std::size_t needed, const char* operation)
{
    if (!buffer) {
        BRIO_LOG_ERROR("%s: no buffer", operation);
        return false;
    }
    if (length < needed) {
        BRIO_LOG_ERROR("%s: buffer of %zu bytes is shorter than the record's %zu", operation, length, needed);
        return false;
    }
    return true;
}
