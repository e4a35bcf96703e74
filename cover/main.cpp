// zvkcover: the animated cover.
#include "cover/program.h"
#include "host/program_main.h"
#include "host/window.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, cover::Program(), pc::OpenWindow);
}
