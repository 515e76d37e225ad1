// convoy-configpack CONTENT_DIR OUT_FILE: packs content/config/*.csv into the binary
// configuration data file. Nothing is written when any table has an error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "config/ConfigPacker.h"

int main(int argc, char** argv) {
  CLI::App app{"Packs the configuration tables (CSV) into the configuration data file"};
  std::string contentDir;
  std::string outFile;
  app.add_option("CONTENT_DIR", contentDir, "content folder holding config/<Table>.csv")
      ->required();
  app.add_option("OUT_FILE", outFile, "data file to write")->required();
  // The macro returns from main itself on bad arguments and on --help, so the code below runs with
  // both paths given.
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  // Both lists are printed whatever the result. Warnings leave the exit code at 0; a false return
  // alone gives 1, which lets a build script stop on it.
  const bool ok = game::ConfigPacker::Pack(contentDir, outFile, errors, warnings);
  for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
  for (const auto& e : errors) std::cerr << "error: " << e << "\n";
  if (!ok) {
    std::cerr << "convoy-configpack: " << errors.size() << " error(s); " << outFile
              << " not written\n";
    return 1;
  }
  std::cout << "convoy-configpack: wrote " << outFile << "\n";
  return 0;
}
