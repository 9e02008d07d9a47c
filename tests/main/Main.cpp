/*
 * Runs the tests, with each error the game logs failing the current test.
 */
#include <gmock/gmock.h>

#include "support/TestWorld.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    rf::LogCapture::reportError = [](const std::string& text) { ADD_FAILURE() << "An error was logged: " << text; };
    return RUN_ALL_TESTS();
}
