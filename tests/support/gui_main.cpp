// main() of the GUI suites, on the application of gui_application.h.
#include <gtest/gtest.h>

#include "support/gui_application.h"

int main(int argc, char **argv)
{
    kwe::test::GuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
