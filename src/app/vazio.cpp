// Keeps the ui library buildable while a subsystem has no window yet.
