"""Floor 3 enemies."""
ENEMIES = []
