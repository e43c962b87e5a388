#pragma once
// Ends the program: unloads the result screen of the method, the wizard
// screens and last the main window.
void close_all();
