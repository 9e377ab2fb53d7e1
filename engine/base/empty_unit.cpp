// Lets a library target exist before its own sources do.
