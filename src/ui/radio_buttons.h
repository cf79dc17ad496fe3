// Radio buttons: the value is the index of the chosen item, shown as " (•) ".
#pragma once

#include "ui/cluster.h"

class TRadioButtons : public TCluster {
  public:
    using TCluster::TCluster;

    void Draw() override;
    // Pressing an item and moving to it both choose it.
    void Press(int item) override;
    void MovedTo(int item) override;
    bool Mark(int item) override;
    // Also puts the focus on the chosen item.
    void SetData(const void* rec) override;
};
