/* notify_listen <socket path>: a service manager's notify socket for the
 * launcher's test. Binds a unix datagram socket at the path and prints each
 * message it receives as one line (assignments within a message separated
 * by blanks), flushed at once. A barrier (systemd-notify waits until its
 * message was read) is answered by closing the descriptor it carries. Ends
 * on SIGTERM, or by itself after 60 s. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct sockaddr_un address;
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (strlen(argv[1]) >= sizeof address.sun_path) return 2;
  strcpy(address.sun_path, argv[1]);
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  if (fd < 0 || bind(fd, (const struct sockaddr*)&address, sizeof address) != 0) return 1;
  alarm(60);
  for (;;) {
    char data[4096];
    char control[CMSG_SPACE(16 * sizeof(int))];
    struct iovec io = {data, sizeof data - 1};
    struct msghdr m;
    memset(&m, 0, sizeof m);
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &m, 0);
    if (n < 0) continue;
    for (struct cmsghdr* c = CMSG_FIRSTHDR(&m); c != NULL; c = CMSG_NXTHDR(&m, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
      const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (size_t i = 0; i < count; ++i) {
        int passed;
        memcpy(&passed, CMSG_DATA(c) + i * sizeof(int), sizeof passed);
        close(passed);
      }
    }
    data[n] = '\0';
    for (ssize_t i = 0; i < n; ++i) {
      if (data[i] == '\n') data[i] = ' ';
    }
    printf("%s\n", data);
    fflush(stdout);
  }
}
