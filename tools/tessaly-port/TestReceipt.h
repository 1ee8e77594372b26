#pragma once
// The built-in test receipt: ESC/POS commands made by the tool.
#include <string>

// Printable columns of the standard font on paper of this width (58, 80 or
// 112 mm); 0 for any other width.
int ReceiptColumns(int widthMm);

// Reset, title, a character ruler as wide as the paper, a sample of code page
// 437's upper half, feed and cut. Starts with the reset command ESC @.
std::string TestReceipt(int widthMm);
