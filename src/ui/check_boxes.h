// Check boxes: bit i of the value is item i, shown as " [X] ".
#pragma once

#include "ui/cluster.h"

class TCheckBoxes : public TCluster {
  public:
    using TCluster::TCluster;

    void Draw() override;
    // Toggles the item's bit (items past the 16th have none).
    void Press(int item) override;
    bool Mark(int item) override;
};
