#pragma once
// The peak resident memory of one measurement, in a process of its own. The
// kernel's figure for a forked child counts the pages of the parent, which
// holds other benches' data, so the child is this program run afresh on the
// one measurement; it leaves its own peak in a file for the parent to read.
namespace tav::bench {

struct PeakChild {
  const char* bench;     // the measurement's registered name, which the child runs alone
  const char* variable;  // set in the child's environment
  const char* peakFile;  // where the child leaves its peak, in KiB
};

// Whether this process is that child.
bool IsPeakChild(const PeakChild& child);

// The child's end: its own peak (VmHWM starts again at the exec) into the
// file, and exit status 0 when `ran` and a peak was read, else 1.
[[noreturn]] void EndPeakChild(const PeakChild& child, bool ran);

// Runs the child and gives its peak in KiB; prints `failure` and ends the
// bench when the child does not run to its end.
long PeakOfChild(const PeakChild& child, const char* failure);

}  // namespace tav::bench
