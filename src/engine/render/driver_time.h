#pragma once

namespace kovar::DriverTime {

/// Off unless a measurement asks for it: each reading of a thread's clock is a system call.
void SetMeasuring(bool on);
bool IsMeasuring();
/// The CPU time spent inside the graphics driver's drawing, uploading and finishing calls while measuring, by all
/// threads that made them. A software rasteriser does its vertex work there, on the calling thread.
double Seconds();
/// The calling thread's CPU time so far.
double ThreadCpuSeconds();

/// Counts the CPU time of the calling thread from now to its end, while measuring.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    double _start = -1;
};

} // namespace kovar::DriverTime
