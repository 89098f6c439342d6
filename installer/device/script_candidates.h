#pragma once
// The setup script variants that fit a system, newest first. Portable.

#include <cstdint>
#include <vector>

namespace quorvex {

// Processor architectures of the native system information.
constexpr uint16_t kArchitectureX86 = 0;
constexpr uint16_t kArchitectureItanium = 6;
constexpr uint16_t kArchitectureX64 = 9;

// The script file names to look for, in order, for a native architecture
// and a WindowsVersionCode. Never empty: the last name is the last resort.
std::vector<const char*> CandidateScriptNames(uint16_t architecture, unsigned versionCode);

}  // namespace quorvex
