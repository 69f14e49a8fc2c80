/*
 * Treats one console heard by two queries as two different units.
 */
#include "link/discovery/Unit.h"

bool operator==(const sUnit& a, const sUnit& b)
{
    return a.query == b.query && a.address == b.address && a.name == b.name;
}
