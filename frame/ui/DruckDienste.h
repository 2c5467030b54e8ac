#pragma once
// The print side of the program, installed once at start: the fixing and
// cover page writers of the result pages, the parts-list pages of the print
// document, the print choice dialog, and the route page's drawing tab shown
// after a print run.

void DruckDiensteEinrichten();
