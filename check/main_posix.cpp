// disc-catalog-check: finds every broken entry of a medium's catalog.
#include <iostream>
#include <string>
#include <vector>

#include "program.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return check::RunCheckProgram({argv + 1, argv + argc}, std::cout, std::cerr);
}
