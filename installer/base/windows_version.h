#pragma once
// WindowsVersionCode: NT family major x 100 + minor (NT 4.0 400, XP 501,
// Vista 600, 7 601); Windows 95 family major x 100 + minor - 200 (95 200,
// 98 210, Me 290); 0 when unknown. Computed once per run.

namespace quorvex {

unsigned WindowsVersionCode();

// Computes the code from the platform's version answer (testable as data).
// platformId: 1 Windows 95 family, 2 NT family.
unsigned VersionCodeFrom(unsigned platformId, unsigned major, unsigned minor);

}  // namespace quorvex
