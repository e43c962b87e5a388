// The result screens that other layers open by name.
#pragma once

// Adds the makers of the result screens to the screen host.
void add_result_screens();
