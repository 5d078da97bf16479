#pragma once
// Resident memory of this process, from /proc/self/status.
namespace tools {

// The value in kB of a status line such as "VmHWM" or "VmRSS"; -1 when it cannot be read.
long ReadStatusKb(const char* field);
// Returns free heap to the system, then lowers the peak (VmHWM) to the current resident size, so a later
// peak belongs to what ran after.
// Returns false where the kernel does not allow it.
bool ResetPeakRss();

}  // namespace tools
