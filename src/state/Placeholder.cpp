// Temporary: keeps the hh_game library non-empty until the game state lands here.
