// Filled in with the item dialog.
