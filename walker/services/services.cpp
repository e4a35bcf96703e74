#include "walker/services/services.h"

#include <utility>

namespace walker {

Services::Services(pc::Machine& m, std::vector<uint8_t> dataStore)
    : machine(m),
      startup(StartupState::Record(m)),
      programEnd(m, startup),
      display(m, programEnd),
      keyboard(m, startup, programEnd),
      text(programEnd),
      data(std::move(dataStore), programEnd) {
  programEnd.Begin();
}

}  // namespace walker
