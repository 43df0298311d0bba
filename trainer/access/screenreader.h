#pragma once

#include <functional>

// Whether a screen reader runs now: on Linux the accessibility bus's
// org.a11y.Status ScreenReaderEnabled (set by Orca while it runs), on Windows
// the system's screen reader flag, elsewhere whether an assistive tool has
// asked for the program's accessibility (QAccessible::isActive). Asked anew
// at each call; never waits long for the bus.
namespace ScreenReader {

bool Running();

// Replaces the probe (tests); an empty function brings the system's back.
void SetProbe(std::function<bool()> probe);

} // namespace ScreenReader
