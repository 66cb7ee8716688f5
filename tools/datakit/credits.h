// The data kit's credits text, "zcredits.dat" in the data folder.
#ifndef TOOLS_DATAKIT_CREDITS_H
#define TOOLS_DATAKIT_CREDITS_H

#include <string>

// The text: CR LF lines of "G S text" (group digit, style digit), with
// comment and blank lines, every group 0-9 and both styles, ending "END".
std::string KIT_CreditsText(void);
// Writes it into the DATAPATH folder of the data set at root: 1 or 0.
int KIT_WriteCredits(const std::string &root);

#endif
