// The terminal's cursor address (cup) of each cell. Where cup prints the row and the column
// apart, one after the other with nothing carried from one to the other (as every terminal type
// the editor supports does: "\E[%i%p1%d;%p2%dH"), an address is the row's part followed by the
// column's, each expanded once: the cache grows with the sides of the screen, not with its
// area, and holds for every width. Any other cup is expanded for each address.
#pragma once

#include <string>
#include <vector>

class TCursorAddress {
  public:
    explicit TCursorAddress(std::string cup);

    // The bytes that move the cursor to column x of row y (both from 0); empty where the
    // terminal has no cup.
    std::string At(int y, int x);

    // Whether cup was split into a part for each of its parameters.
    bool Split() const { return !first_.empty(); }

  private:
    const std::string& Part(std::vector<std::string>& cache, const std::string& part, int index,
                            int y, int x);

    std::string cup_;
    // cup cut where its first parameter has been printed, each piece standing alone; empty
    // when cup cannot be cut so.
    std::string first_;
    std::string second_;
    bool rowFirst_ = true;                 // the first piece prints the row
    std::vector<std::string> firstParts_;  // by the first piece's parameter; empty: not made
    std::vector<std::string> secondParts_;
};
