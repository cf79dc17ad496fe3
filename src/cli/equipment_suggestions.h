// The equipment names that come closest to one that names no equipment, for set's refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The numbers of the equipment whose names start with name, then of those that hold it further
// on, both without regard to ASCII case and each group in the table's order; none for a blank
// name. name is in code page 437, as the table is.
std::vector<int> ClosestEquipment(std::string_view name);

// "no equipment of that name." and, when some come close, the first limit of them by name and
// number, with how many more there are.
std::string NoEquipmentOfThatName(std::string_view name, size_t limit = 8);
