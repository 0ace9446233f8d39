#pragma once

#include "checkfixture.h"

namespace check::test {

// What a medium ready to burn has at its root besides its catalog: the
// program and an autorun.inf that starts it, so that the cases about other
// things are not about that.
inline void AddAutorun(const TempMedium& medium)
{
    medium.write("disc-catalog.exe", "x");
    medium.write("autorun.inf", "[autorun]\r\nopen=disc-catalog.exe\r\nicon=disc-catalog.exe,0\r\n");
}

} // namespace check::test
