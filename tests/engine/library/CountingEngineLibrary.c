/* A library with the engine's two entry points and nothing else, for the
   engine library loader's tests: it hands out no engine and counts how often
   each entry point is called. Plain C, so nothing in it keeps the system
   from unloading it when its last handle is closed. */
#include <stdint.h>

int korm_obtain_calls = 0;
int korm_release_calls = 0;

int32_t KormEngineObtain(int32_t version, const void* gameId, void** out) {
  (void)version;
  (void)gameId;
  ++korm_obtain_calls;
  *out = 0;
  return 1;
}

int32_t KormEngineRelease(void) {
  ++korm_release_calls;
  return 0;
}
