// Clang's thread-safety attributes under names of our own, empty for every
// other compiler (g++ and mingw ignore them). With -Wthread-safety, clang
// then proves at compile time that a member marked KORM_GUARDED_BY(lock) is
// touched only where that lock is held.
//
// The lock classes themselves (their Enter/Leave bodies) are written with
// KORM_NO_THREAD_SAFETY_ANALYSIS: the analysis trusts their annotations and
// checks their callers.
#pragma once

#if defined(__clang__)
#define KORM_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define KORM_THREAD_ANNOTATION(x)
#endif

#define KORM_CAPABILITY(name) KORM_THREAD_ANNOTATION(capability(name))
#define KORM_SCOPED_CAPABILITY KORM_THREAD_ANNOTATION(scoped_lockable)
#define KORM_GUARDED_BY(lock) KORM_THREAD_ANNOTATION(guarded_by(lock))
#define KORM_PT_GUARDED_BY(lock) KORM_THREAD_ANNOTATION(pt_guarded_by(lock))
#define KORM_ACQUIRE(...) KORM_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define KORM_RELEASE(...) KORM_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define KORM_TRY_ACQUIRE(...) KORM_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define KORM_REQUIRES(...) KORM_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define KORM_EXCLUDES(...) KORM_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define KORM_RETURN_CAPABILITY(x) KORM_THREAD_ANNOTATION(lock_returned(x))
#define KORM_NO_THREAD_SAFETY_ANALYSIS KORM_THREAD_ANNOTATION(no_thread_safety_analysis)
