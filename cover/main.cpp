// zvkcover: the animated cover.
#include "cover/spec.h"
#include "host/program_main.h"
#include "host/window.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, cover::Spec(), pc::OpenWindow);
}
