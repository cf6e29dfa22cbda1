/*
 * Fills the threading tables by expanding short lists of label multisets into all their distinct
 * orderings, one table per hole count and colour count. The constructor parses each list and has
 * the recursive generator append rows behind those already written. The generator counts rows in a
 * member that its outermost call resets, so one object can expand only one multiset at a time.
 */
#include "base/permutationtables.h"

#include <cstring>
#include <vector>

namespace {
// The multisets of labels whose arrangements make up each table, in table order;
// each string is one multiset written in ascending order.
const char *const multisets[4][6] = {
    {"111", "112 122", "123", nullptr, nullptr, nullptr},
    {"1111", "1122 1112 1222", "1123 1223 1233", "1234", nullptr, nullptr},
    {"11111", "11112 12222 11122 11222", "11123 12223 12333 11223 11233 12233",
     "11234 12234 12334 12344", "12345", nullptr},
    {"111111", "111222 111122 112222 111112 122222",
     "111223 111233 112223 122233 112333 122333 111123 122223 123333 112233",
     "112234 112334 112344 122334 122344 123344 111234 122234 123334 123444",
     "112345 122345 123345 123445 123455", "123456"},
};

std::vector<std::vector<quint8>> parseMultisets(const char *text)
{
    std::vector<std::vector<quint8>> result;
    std::vector<quint8> current;
    for (const char *c = text;; ++c) {
        if (*c >= '1' && *c <= '9') {
            current.push_back(quint8(*c - '0'));
        } else {
            if (!current.empty())
                result.push_back(current);
            current.clear();
            if (*c == '\0')
                break;
        }
    }
    return result;
}

// Indexed like multisets, and used to size the tables: 112 and 122 have three orderings each,
// hence 6 for n = 3, k = 2.
const int expectedCounts[4][6] = {{1, 6, 6, 0, 0, 0},
                                  {1, 14, 36, 24, 0, 0},
                                  {1, 30, 150, 240, 120, 0},
                                  {1, 62, 540, 1560, 1800, 720}};
} // namespace

PermutationTables::PermutationTables()
{
    for (int n = 3; n <= 6; ++n) {
        for (int k = 1; k <= n; ++k) {
            const int rows = expectedCounts[n - 3][k - 1];
            std::vector<quint8> &table = tables[n - 3][k - 1];
            table.resize(size_t(rows) * size_t(n));
            int filled = 0;
            std::vector<quint8> out(n);
            // The multiset is taken by value because the generator reorders it in place.
            for (std::vector<quint8> multiset : parseMultisets(multisets[n - 3][k - 1]))
                filled += generatePermutations(multiset.data(), n, out.data(), n,
                                               table.data() + filled * n);
            Q_ASSERT(filled == rows);
            counts[n - 3][k - 1] = filled;
        }
    }
}

int PermutationTables::generatePermutations(quint8 *a, int n, quint8 *out, int m, quint8 *dst)
{
    if (m == n)
        rowCounter = 0;
    std::vector<quint8> copy(a, a + m);
    if (m == 1) {
        out[n - 1] = copy[0];
        std::memcpy(dst + rowCounter * n, out, n);
        ++rowCounter;
        return rowCounter;
    }
    // Equal labels are tried once per position, which keeps rows distinct: 112 gives 112, 121 and
    // 211.
    bool tried[256] = {};
    for (int i = 0; i < m; ++i) {
        if (tried[copy[i]])
            continue;
        tried[copy[i]] = true;
        out[n - m] = copy[i];
        // The deeper call has reordered a, so it is restored before label i is swapped to the
        // front.
        std::memcpy(a, copy.data(), m);
        a[i] = copy[0];
        a[0] = copy[i];
        generatePermutations(a + 1, n, out, m - 1, dst);
    }
    return rowCounter;
}

const PermutationTables &PermutationTables::shared()
{
    static const PermutationTables tables;
    return tables;
}
