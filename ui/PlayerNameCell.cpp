/*
 * Builds the cell by appending the address in brackets after the name.
 */
#include "ui/PlayerNameCell.h"

namespace ui {

std::string PlayerNameCell(std::string_view name, std::string_view address) {
  std::string cell(name);
  cell.append(" - [").append(address).append("]");
  return cell;
}

}  // namespace ui
