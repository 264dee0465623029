// The question file format.
