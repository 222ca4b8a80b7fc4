/* A stand-in for the Windows program under the wine launcher: says "ready"
 * once it runs and ends at once with the status given as its argument when
 * Ctrl+C (SIGINT) comes, as quickly as a program can. It ends itself after
 * 30 s, so a test that never stops it leaves nothing behind. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static volatile sig_atomic_t status_on_stop = 0;

static void OnInterrupt(int signalNumber) {
  (void)signalNumber;
  _exit(status_on_stop);
}

int main(int argc, char** argv) {
  status_on_stop = argc > 1 ? atoi(argv[1]) : 0;
  struct sigaction action;
  action.sa_handler = OnInterrupt;
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  /* The launcher starts it in the background, where SIGINT comes ignored. */
  sigaction(SIGINT, &action, NULL);
  alarm(30);
  fputs("ready\n", stdout);
  fflush(stdout);
  for (;;) pause();
}
