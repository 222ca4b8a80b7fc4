/* A stand-in for the Windows program under the wine launcher, for the
 * launcher's notify test (run as `fake_server <exe> <go file>`, the way the
 * launcher runs wine): prints the start lines with CR LF, prints "Server is
 * running." only once the go file exists, and on Ctrl+C (SIGINT) prints
 * "Server stopped.", a last text without a line end, and ends with 0. Ends
 * itself after 60 s. */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

static volatile sig_atomic_t stop = 0;

static void OnInterrupt(int signalNumber) {
  (void)signalNumber;
  stop = 1;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  struct sigaction action;
  action.sa_handler = OnInterrupt;
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  /* The launcher starts it in the background, where SIGINT comes ignored. */
  sigaction(SIGINT, &action, NULL);
  alarm(60);
  fputs("Initializing the server...\r\nServer initialized.\r\n", stdout);
  fflush(stdout);
  while (!stop && access(argv[2], F_OK) != 0) usleep(20000);
  if (!stop) {
    fputs("Server is running.\r\nJ\xf6rg joined\r\n", stdout);
    fflush(stdout);
  }
  while (!stop) pause();
  fputs("Server stopped.\r\nno line end", stdout);
  fflush(stdout);
  return 0;
}
