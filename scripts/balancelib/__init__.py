"""The balance report's parts: reading a player's files, measuring the fire rate, the charts and the page."""
