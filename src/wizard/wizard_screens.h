// The wizard's screens that other layers open by name.
#pragma once

// Adds the makers of the wizard's listed screens to the screen host.
void add_wizard_screens();
