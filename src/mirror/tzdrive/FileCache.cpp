/*
 * Holds the non-template parts of the file lists: the item destructor and the over-long load
 * message.
 */
#include "mirror/tzdrive/FileCache.h"

#include "core/Logger.h"

cFileCacheItemBase::~cFileCacheItemBase() = default;

void cFileCacheInterface::LogLoadTooLong(std::size_t count)
{
    BRIO_LOG_ERROR("cFileCache::%s %zu records, only the first %zu are read", "Load", count, kMaxLoadRecords);
}
