/*
 * Finds, by one scan of the rows, the selected tablet driver that must give way to a chosen one.
 */
#include "base/tablet_kind.h"

namespace quorvex {

int DriverRowThatGivesWay(const std::vector<TabletRow>& rows, size_t chosen)
{
    if (chosen >= rows.size() || !rows[chosen].selected || !IsTabletDriver(rows[chosen].kind))
        return -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Drivers of the same kind never conflict; only the other kind gives way.
        if (i != chosen && rows[i].selected && IsTabletDriver(rows[i].kind) && rows[i].kind != rows[chosen].kind)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace quorvex
