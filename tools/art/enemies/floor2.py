"""Floor 2 enemies."""
ENEMIES = []
