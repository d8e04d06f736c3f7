// Birthdays, columns, backup and restore, About, and the close step.
#include "TFormMain.h"

namespace adrelo {

void TFormMain::M_AnnifClick() {}

void TFormMain::M_SetColumnsClick() {}

void TFormMain::M_BackupDatasClick() {}

void TFormMain::M_RestoreDatasClick() {}

void TFormMain::M_AboutProgramClick() {}

void TFormMain::FormCloseQuery() {}

} // namespace adrelo
