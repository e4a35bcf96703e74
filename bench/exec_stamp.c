// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

/* exec_stamp PROGRAM ARGS...: prints "exec_ns N" (CLOCK_MONOTONIC) to standard error and
 * replaces itself with the program, so a program's own report of its first presented frame
 * can be turned into the time from its start. */
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    struct timespec ts;
    if (argc < 2) {
        fprintf(stderr, "usage: exec_stamp PROGRAM ARGS...\n");
        return 2;
    }
    clock_gettime(CLOCK_MONOTONIC, &ts);
    fprintf(stderr, "exec_ns %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    fflush(stderr);
    execvp(argv[1], argv + 1);
    perror(argv[1]);
    return 127;
}
