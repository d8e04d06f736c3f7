// Browsing: the group tree, the search box, the grid's share of the window.
#include "TFormMain.h"

namespace adrelo {

void TFormMain::FormResize() {}

void TFormMain::Splitter1Moved() {}

void TFormMain::TreeClick() {}

void TFormMain::TreeDblClick() {}

void TFormMain::EditsearchChange() {}

void TFormMain::EditsearchKeyUp() {}

void TFormMain::ToolButtonClearSearchClick() {}

} // namespace adrelo
