#pragma once
// Which kind of tablet is attached: 2 a USB tablet, 1 a serial tablet, 0
// none found.
int DetectTabletKind();
