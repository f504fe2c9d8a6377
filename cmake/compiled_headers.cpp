// Compiles the headers named in its target once, for the targets that reuse them.
