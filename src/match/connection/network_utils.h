#pragma once

/// The match's clock, read from the networking layer once a rendered frame: everything in a frame sees the same
/// moment, even if more ticks run in it after the first reading.
namespace kovar::NetworkUtils {

/// Network ticks, 30 a second.
int ServerFrame();
/// Seconds.
float ServerTime();

} // namespace kovar::NetworkUtils
