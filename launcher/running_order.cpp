#include "launcher/running_order.h"

#include "cover/spec.h"
#include "walker/spec.h"

namespace zorbvelk {

const pc::ProgramSpec& SpecOf(Program program) {
  return program == Program::kCover ? cover::Spec() : walker::Spec();
}

std::optional<Program> NextProgram(Program program, const pc::RunEnd& end) {
  if (program == Program::kCover && end.cause == pc::RunEndCause::kProgram && end.code == 0) {
    return Program::kWalker;
  }
  return std::nullopt;
}

}  // namespace zorbvelk
