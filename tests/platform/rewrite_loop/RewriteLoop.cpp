// korm_rewrite_loop <file>: rewrites the file for ever through
// ReplaceFileContent, alternating the two contents of RewriteContent, until
// it is killed. The crash test kills it at random moments and looks at what
// the file holds. It writes "ready" on standard output once it is about to
// start, so kills do not all land in its start-up. Exit status 1 when a
// rewrite fails.
#include <cstdio>

#include "RewriteContent.h"
#include "platform/os/SafeRewrite.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korm_rewrite_loop <file>\n");
    return 2;
  }
  const std::string contents[2] = {platform_test::RewriteContent(0), platform_test::RewriteContent(1)};
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (unsigned round = 1;; ++round) {
    const std::string failure = platform::ReplaceFileContent(argv[1], contents[round % 2]);
    if (!failure.empty()) {
      std::fprintf(stderr, "%s\n", failure.c_str());
      return 1;
    }
  }
}
