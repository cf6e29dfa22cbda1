#pragma once

#include <QtGlobal>

#include <vector>

// The threading tables T(n, k): every threading of an n-hole card (n = 3..6) that uses
// exactly the colour labels 1..k, in the order the guesser relies on (the first
// solution found is the one shown).
class PermutationTables
{
  public:
    PermutationTables();

    // The tables every guess reads: built once, on first use, and never changed.
    static const PermutationTables &shared();

    // Distinct arrangements of the n bytes of a, written as n-byte rows into dst.
    int generatePermutations(quint8 *a, int n, quint8 *out, int m, quint8 *dst);

    // tables[n - 3][k - 1] holds counts[n - 3][k - 1] rows of n bytes.
    std::vector<quint8> tables[4][6];
    int counts[4][6] = {};

  private:
    int rowCounter = 0;
};
