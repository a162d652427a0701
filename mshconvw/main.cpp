/*
 * Starts the application with a factory that ignores the command-line arguments.
 */
#include "mshconvw/app.h"

int main(int argc, char** argv) {
  return classlib::runApplication(argc, argv, [](const std::vector<std::string>& /*arguments*/) {
    return std::make_unique<mshconvw::CMshconvwApp>();
  });
}
