/*
 * Runs the application with an app object made from the files.
 */
#include "pxmedit/app.h"

int main(int argc, char** argv) {
  return classlib::runApplication(argc, argv, [](const std::vector<std::string>& files) {
    return std::make_unique<pxmedit::CPxmeditApp>(files);
  });
}
