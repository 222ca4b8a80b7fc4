/*
 * Picks bucket counts for NameTable from a fixed ascending list of primes, so every growth step
 * lands on one of these sizes.
 */
#include "attrib/NameTable.h"

#include <algorithm>
#include <iterator>

namespace attrib {

namespace {
constexpr size_t kPrimes[] = {53ul,        97ul,         193ul,        389ul,       769ul,       1543ul,
                              3079ul,      6151ul,       12289ul,      24593ul,     49157ul,     98317ul,
                              196613ul,    393241ul,     786433ul,     1572869ul,   3145739ul,   6291469ul,
                              12582917ul,  25165843ul,   50331653ul,   100663319ul, 201326611ul, 402653189ul,
                              805306457ul, 1610612741ul, 3221225473ul, 4294967291ul};
}  // namespace

size_t NextTablePrime(size_t n) {
  // lower_bound needs the list in ascending order and yields the first prime not below n; for
  // example, n = 194 gives 389.
  const size_t* p = std::lower_bound(std::begin(kPrimes), std::end(kPrimes), n);
  // A request past the last prime gets that last prime rather than the end iterator, so growth
  // stops there.
  return p == std::end(kPrimes) ? kPrimes[std::size(kPrimes) - 1] : *p;
}

}  // namespace attrib
