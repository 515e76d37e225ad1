#include "data/DataViewServices.h"

#include "data/ISdkFacade.h"

namespace game {
namespace {

// The game's own set: reaches the data manager's views and the registered neighbours.
class GameServices : public DataViewServices {
 public:
  void LogEvent(std::string_view name, const Params& params) override {
    if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(std::string(name), params);
  }
};

std::unique_ptr<DataViewServices>& Slot() {
  static std::unique_ptr<DataViewServices> services = std::make_unique<GameServices>();
  return services;
}

}  // namespace

DataViewServices& DataViewServices::Get() { return *Slot(); }

void DataViewServices::Install(std::unique_ptr<DataViewServices> services) {
  Slot() = services ? std::move(services) : std::make_unique<GameServices>();
}

}  // namespace game
