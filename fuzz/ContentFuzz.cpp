// The asset catalogue reader and the composite text formats on arbitrary input.
// First byte: 0 = catalogue JSON, 1 = format text with a few arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/i18n/Format.h"
#include "engine/res/AssetCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser runs once per process, on the first input, and silences the log before
  // the readers run.
  static bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
  (void)quiet;
  // An empty input has no selector byte, and size - 1 would wrap around.
  if (size < 1) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 2) {
    case 0: {
      engine::AssetCatalogue catalogue;
      std::vector<std::string> errors;
      catalogue.LoadText(text, &errors);
      break;
    }
    case 1: {
      const engine::FormatArg args[] = {engine::FormatArg(42), engine::FormatArg(-3.25),
                                        engine::FormatArg(std::string("x")),
                                        engine::FormatArg(int64_t{9999999999999})};
      std::string out;
      engine::TryFormat(text, args, out);
      // The same text goes through the default mode and the lenient one, with out reused between
      // them.
      engine::TryFormat(text, args, out, engine::FormatMode::Lenient);
      // Here the text serves as the format of a single number, -3.25.
      engine::ToString(args[1], text);
      break;
    }
  }
  return 0;
}
