"""Floor 4 enemies."""
ENEMIES = []
