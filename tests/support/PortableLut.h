// Test helper: the three-input gate of the ternary S-box circuits computed with &, |, ^ and ~, for
// any word type, as the gate policy those circuits take.
#pragma once

namespace vantrel::test {

struct PortableLut {
    // Bit ((a << 2) | (b << 1) | c) of Table, in every bit position: the sum of the table's minterms.
    template <unsigned Table, typename W>
    static W Apply(W a, W b, W c) {
        W r = a ^ a;
        for (unsigned k = 0; k < 8; ++k)
            if ((Table >> k) & 1u) r |= ((k & 4u) ? a : ~a) & ((k & 2u) ? b : ~b) & ((k & 1u) ? c : ~c);
        return r;
    }
};

}  // namespace vantrel::test
