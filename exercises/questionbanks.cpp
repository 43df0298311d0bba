// The six built-in exercises that draw their questions from a bank.
//
// Written by the bank generator (tools/bankgen) from seed 20240611. Do not
// edit by hand: change the generator and run it again. The note behind each
// entry says what kind of question it is.

#include "questionbanks.h"

namespace {

const TExBankEntry KnightInTwoMoves[128] = {
    {"d2 -> g1", "y", "sSd2,STg1"}, // y: two moves, near an edge or corner
    {"h8 -> a2", "n", "sSh8,STa2"}, // n: four or more moves away, other colour
    {"f5 -> c4", "y", "sSf5,STc4"}, // y: two moves, in the open
    {"e3 -> d4", "y", "sSe3,STd4"}, // y: two moves, in the open
    {"d4 -> f4", "y", "sSd4,STf4"}, // y: two moves, in the open
    {"g4 -> g2", "y", "sSg4,STg2"}, // y: two moves, near an edge or corner
    {"f2 -> d1", "n", "sSf2,STd1"}, // n: one move away
    {"d6 -> c5", "y", "sSd6,STc5"}, // y: two moves, in the open
    {"d6 -> e8", "n", "sSd6,STe8"}, // n: one move away
    {"b2 -> h8", "n", "sSb2,STh8"}, // n: same colour, two moves do not reach
    {"a1 -> c4", "n", "sSa1,STc4"}, // n: three moves away
    {"e5 -> d4", "y", "sSe5,STd4"}, // y: two moves, in the open
    {"c1 -> a2", "n", "sSc1,STa2"}, // n: one move away
    {"g8 -> h8", "n", "sSg8,STh8"}, // n: three moves away
    {"e4 -> c4", "y", "sSe4,STc4"}, // y: two moves, in the open
    {"a7 -> d1", "n", "sSa7,STd1"}, // n: three moves away
    {"d2 -> d6", "y", "sSd2,STd6"}, // y: two moves, near an edge or corner
    {"h7 -> a7", "n", "sSh7,STa7"}, // n: four or more moves away, other colour
    {"d8 -> c8", "n", "sSd8,STc8"}, // n: three moves away
    {"f6 -> c3", "y", "sSf6,STc3"}, // y: two moves, in the open
    {"c8 -> c7", "n", "sSc8,STc7"}, // n: three moves away
    {"b4 -> c2", "n", "sSb4,STc2"}, // n: one move away
    {"c4 -> b8", "n", "sSc4,STb8"}, // n: three moves away
    {"h1 -> d3", "y", "sSh1,STd3"}, // y: two moves, near an edge or corner
    {"g1 -> f3", "n", "sSg1,STf3"}, // n: one move away
    {"a1 -> c2", "n", "sSa1,STc2"}, // n: one move away
    {"f6 -> e5", "y", "sSf6,STe5"}, // y: two moves, in the open
    {"f4 -> g3", "y", "sSf4,STg3"}, // y: two moves, near an edge or corner
    {"d4 -> c6", "n", "sSd4,STc6"}, // n: one move away
    {"d8 -> c2", "n", "sSd8,STc2"}, // n: three moves away
    {"d6 -> e5", "y", "sSd6,STe5"}, // y: two moves, in the open
    {"d2 -> g8", "n", "sSd2,STg8"}, // n: three moves away
    {"b2 -> b2", "y", "sSb2,STb2"}, // y: out and back to the same square
    {"c3 -> h4", "n", "sSc3,STh4"}, // n: same colour, two moves do not reach
    {"b6 -> b6", "y", "sSb6,STb6"}, // y: out and back to the same square
    {"c8 -> f5", "y", "sSc8,STf5"}, // y: two moves, near an edge or corner
    {"b6 -> c8", "n", "sSb6,STc8"}, // n: one move away
    {"a2 -> e4", "y", "sSa2,STe4"}, // y: two moves, near an edge or corner
    {"c7 -> e8", "n", "sSc7,STe8"}, // n: one move away
    {"e6 -> f5", "y", "sSe6,STf5"}, // y: two moves, in the open
    {"b7 -> d7", "y", "sSb7,STd7"}, // y: two moves, near an edge or corner
    {"a7 -> a5", "y", "sSa7,STa5"}, // y: two moves, near an edge or corner
    {"f6 -> d6", "y", "sSf6,STd6"}, // y: two moves, in the open
    {"f2 -> c1", "y", "sSf2,STc1"}, // y: two moves, near an edge or corner
    {"e1 -> f2", "y", "sSe1,STf2"}, // y: two moves, near an edge or corner
    {"c5 -> f6", "y", "sSc5,STf6"}, // y: two moves, in the open
    {"h5 -> b1", "n", "sSh5,STb1"}, // n: same colour, two moves do not reach
    {"b1 -> g7", "n", "sSb1,STg7"}, // n: four or more moves away, other colour
    {"b8 -> e3", "n", "sSb8,STe3"}, // n: same colour, two moves do not reach
    {"a5 -> a5", "y", "sSa5,STa5"}, // y: out and back to the same square
    {"h2 -> a3", "n", "sSh2,STa3"}, // n: same colour, two moves do not reach
    {"d3 -> e6", "y", "sSd3,STe6"}, // y: two moves, in the open
    {"e3 -> h8", "n", "sSe3,STh8"}, // n: same colour, two moves do not reach
    {"d5 -> b3", "n", "sSd5,STb3"}, // n: same colour, two moves do not reach
    {"g2 -> d1", "y", "sSg2,STd1"}, // y: two moves, near an edge or corner
    {"g7 -> e8", "n", "sSg7,STe8"}, // n: one move away
    {"d7 -> h3", "n", "sSd7,STh3"}, // n: same colour, two moves do not reach
    {"f6 -> f4", "y", "sSf6,STf4"}, // y: two moves, in the open
    {"c2 -> f8", "n", "sSc2,STf8"}, // n: three moves away
    {"g1 -> e1", "y", "sSg1,STe1"}, // y: two moves, near an edge or corner
    {"e3 -> c3", "y", "sSe3,STc3"}, // y: two moves, in the open
    {"f5 -> e8", "y", "sSf5,STe8"}, // y: two moves, near an edge or corner
    {"e6 -> h8", "n", "sSe6,STh8"}, // n: three moves away
    {"e1 -> e7", "n", "sSe1,STe7"}, // n: same colour, two moves do not reach
    {"c8 -> e2", "n", "sSc8,STe2"}, // n: same colour, two moves do not reach
    {"d4 -> d6", "y", "sSd4,STd6"}, // y: two moves, in the open
    {"c6 -> f3", "y", "sSc6,STf3"}, // y: two moves, in the open
    {"g6 -> c2", "n", "sSg6,STc2"}, // n: same colour, two moves do not reach
    {"f3 -> e6", "y", "sSf3,STe6"}, // y: two moves, in the open
    {"c4 -> d3", "y", "sSc4,STd3"}, // y: two moves, in the open
    {"b7 -> f7", "y", "sSb7,STf7"}, // y: two moves, near an edge or corner
    {"a1 -> e1", "y", "sSa1,STe1"}, // y: two moves, near an edge or corner
    {"h1 -> h7", "n", "sSh1,STh7"}, // n: same colour, two moves do not reach
    {"c4 -> a3", "n", "sSc4,STa3"}, // n: one move away
    {"e4 -> e6", "y", "sSe4,STe6"}, // y: two moves, in the open
    {"a8 -> a2", "n", "sSa8,STa2"}, // n: same colour, two moves do not reach
    {"b7 -> e7", "n", "sSb7,STe7"}, // n: three moves away
    {"a5 -> g7", "n", "sSa5,STg7"}, // n: same colour, two moves do not reach
    {"b4 -> c1", "y", "sSb4,STc1"}, // y: two moves, near an edge or corner
    {"e4 -> f3", "y", "sSe4,STf3"}, // y: two moves, in the open
    {"f7 -> f1", "n", "sSf7,STf1"}, // n: same colour, two moves do not reach
    {"b5 -> d4", "n", "sSb5,STd4"}, // n: one move away
    {"h6 -> b8", "n", "sSh6,STb8"}, // n: same colour, two moves do not reach
    {"g2 -> c1", "n", "sSg2,STc1"}, // n: three moves away
    {"c5 -> e5", "y", "sSc5,STe5"}, // y: two moves, in the open
    {"d5 -> c3", "n", "sSd5,STc3"}, // n: one move away
    {"b1 -> c6", "n", "sSb1,STc6"}, // n: same colour, two moves do not reach
    {"h1 -> f2", "n", "sSh1,STf2"}, // n: one move away
    {"g5 -> b4", "n", "sSg5,STb4"}, // n: same colour, two moves do not reach
    {"a3 -> d4", "y", "sSa3,STd4"}, // y: two moves, near an edge or corner
    {"e7 -> c3", "y", "sSe7,STc3"}, // y: two moves, near an edge or corner
    {"f4 -> a2", "n", "sSf4,STa2"}, // n: three moves away
    {"e5 -> a6", "n", "sSe5,STa6"}, // n: three moves away
    {"a5 -> h1", "n", "sSa5,STh1"}, // n: four or more moves away, other colour
    {"d5 -> h5", "y", "sSd5,STh5"}, // y: two moves, near an edge or corner
    {"g6 -> h8", "n", "sSg6,STh8"}, // n: one move away
    {"d3 -> f3", "y", "sSd3,STf3"}, // y: two moves, in the open
    {"e6 -> c6", "y", "sSe6,STc6"}, // y: two moves, in the open
    {"c7 -> a3", "y", "sSc7,STa3"}, // y: two moves, near an edge or corner
    {"h2 -> h2", "y", "sSh2,STh2"}, // y: out and back to the same square
    {"a1 -> e7", "n", "sSa1,STe7"}, // n: same colour, two moves do not reach
    {"c6 -> f5", "y", "sSc6,STf5"}, // y: two moves, in the open
    {"h2 -> d5", "n", "sSh2,STd5"}, // n: three moves away
    {"d3 -> d5", "y", "sSd3,STd5"}, // y: two moves, in the open
    {"d8 -> a5", "y", "sSd8,STa5"}, // y: two moves, near an edge or corner
    {"f4 -> c5", "y", "sSf4,STc5"}, // y: two moves, in the open
    {"e3 -> e5", "y", "sSe3,STe5"}, // y: two moves, in the open
    {"e1 -> f6", "n", "sSe1,STf6"}, // n: same colour, two moves do not reach
    {"d7 -> d7", "y", "sSd7,STd7"}, // y: out and back to the same square
    {"e1 -> c2", "n", "sSe1,STc2"}, // n: one move away
    {"a5 -> g8", "n", "sSa5,STg8"}, // n: three moves away
    {"d4 -> a1", "y", "sSd4,STa1"}, // y: two moves, near an edge or corner
    {"f8 -> a5", "n", "sSf8,STa5"}, // n: same colour, two moves do not reach
    {"a6 -> b8", "n", "sSa6,STb8"}, // n: one move away
    {"c3 -> f8", "n", "sSc3,STf8"}, // n: same colour, two moves do not reach
    {"f4 -> b4", "y", "sSf4,STb4"}, // y: two moves, near an edge or corner
    {"c6 -> d3", "y", "sSc6,STd3"}, // y: two moves, in the open
    {"b6 -> f4", "y", "sSb6,STf4"}, // y: two moves, near an edge or corner
    {"d5 -> f7", "n", "sSd5,STf7"}, // n: same colour, two moves do not reach
    {"e6 -> d5", "y", "sSe6,STd5"}, // y: two moves, in the open
    {"a2 -> a2", "y", "sSa2,STa2"}, // y: out and back to the same square
    {"e4 -> d3", "y", "sSe4,STd3"}, // y: two moves, in the open
    {"h5 -> g7", "n", "sSh5,STg7"}, // n: one move away
    {"h7 -> d3", "n", "sSh7,STd3"}, // n: same colour, two moves do not reach
    {"c5 -> d3", "n", "sSc5,STd3"}, // n: one move away
    {"f5 -> f3", "y", "sSf5,STf3"}, // y: two moves, in the open
    {"g6 -> e7", "n", "sSg6,STe7"}, // n: one move away
    {"d3 -> b3", "y", "sSd3,STb3"}, // y: two moves, near an edge or corner
};

const TExBankEntry MateRook[128] = {
    {"%White%: %K%h6, %R%g7\n\r%Black%: %K%h8", "n", "wKh6,wTg7,sKh8"}, // n: stalemate
    {"%White%: %K%d6, %R%f8\n\r%Black%: %K%d8", "y", "wKd6,wTf8,sKd8"}, // y: mate on the edge
    {"%White%: %K%f7, %R%h5\n\r%Black%: %K%h7", "y", "wKf7,wTh5,sKh7"}, // y: mate on the edge
    {"%White%: %K%h6, %R%e7\n\r%Black%: %K%h8", "n", "wKh6,wTe7,sKh8"}, // n: a white piece one square off would mate
    {"%White%: %K%f1, %R%c2\n\r%Black%: %K%h1", "n", "wKf1,wTc2,sKh1"}, // n: stalemate
    {"%White%: %K%c1, %R%a8\n\r%Black%: %K%a1", "y", "wKc1,wTa8,sKa1"}, // y: mate in the corner
    {"%White%: %K%d3, %R%f1\n\r%Black%: %K%c1", "n", "wKd3,wTf1,sKc1"}, // n: check, one flight square
    {"%White%: %K%a5, %R%b1\n\r%Black%: %K%a1", "n", "wKa5,wTb1,sKa1"}, // n: check, the king takes the checking piece
    {"%White%: %K%e7, %R%h7\n\r%Black%: %K%h8", "n", "wKe7,wTh7,sKh8"}, // n: check, the king takes the checking piece
    {"%White%: %K%c3, %R%a6\n\r%Black%: %K%a4", "n", "wKc3,wTa6,sKa4"}, // n: check, one flight square
    {"%White%: %K%c2, %R%a7\n\r%Black%: %K%a1", "y", "wKc2,wTa7,sKa1"}, // y: mate in the corner
    {"%White%: %K%a1, %R%g8\n\r%Black%: %K%h8", "n", "wKa1,wTg8,sKh8"}, // n: check, the king takes the checking piece
    {"%White%: %K%c6, %R%g8\n\r%Black%: %K%c8", "y", "wKc6,wTg8,sKc8"}, // y: mate on the edge
    {"%White%: %K%h3, %R%b1\n\r%Black%: %K%h1", "y", "wKh3,wTb1,sKh1"}, // y: mate in the corner
    {"%White%: %K%f7, %R%h2\n\r%Black%: %K%h7", "y", "wKf7,wTh2,sKh7"}, // y: mate on the edge
    {"%White%: %K%f7, %R%h1\n\r%Black%: %K%h7", "y", "wKf7,wTh1,sKh7"}, // y: mate on the edge
    {"%White%: %K%c6, %R%a8\n\r%Black%: %K%c8", "y", "wKc6,wTa8,sKc8"}, // y: mate on the edge
    {"%White%: %K%f6, %R%h7\n\r%Black%: %K%h5", "n", "wKf6,wTh7,sKh5"}, // n: check, one flight square
    {"%White%: %K%c4, %R%a7\n\r%Black%: %K%a4", "y", "wKc4,wTa7,sKa4"}, // y: mate on the edge
    {"%White%: %K%h5, %R%h2\n\r%Black%: %K%h1", "n", "wKh5,wTh2,sKh1"}, // n: check, the king takes the checking piece
    {"%White%: %K%d6, %R%h8\n\r%Black%: %K%d8", "y", "wKd6,wTh8,sKd8"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h7\n\r%Black%: %K%h1", "y", "wKf2,wTh7,sKh1"}, // y: mate in the corner
    {"%White%: %K%c7, %R%a4\n\r%Black%: %K%a7", "y", "wKc7,wTa4,sKa7"}, // y: mate on the edge
    {"%White%: %K%f3, %R%h1\n\r%Black%: %K%e1", "n", "wKf3,wTh1,sKe1"}, // n: check, one flight square
    {"%White%: %K%c5, %R%a7\n\r%Black%: %K%a5", "y", "wKc5,wTa7,sKa5"}, // y: mate on the edge
    {"%White%: %K%a4, %R%a7\n\r%Black%: %K%a6", "n", "wKa4,wTa7,sKa6"}, // n: check, the king takes the checking piece
    {"%White%: %K%c6, %R%h8\n\r%Black%: %K%c8", "y", "wKc6,wTh8,sKc8"}, // y: mate on the edge
    {"%White%: %K%f5, %R%h3\n\r%Black%: %K%h5", "y", "wKf5,wTh3,sKh5"}, // y: mate on the edge
    {"%White%: %K%b3, %R%e1\n\r%Black%: %K%b1", "y", "wKb3,wTe1,sKb1"}, // y: mate on the edge
    {"%White%: %K%f6, %R%g1\n\r%Black%: %K%h6", "n", "wKf6,wTg1,sKh6"}, // n: a white piece one square off would mate
    {"%White%: %K%c7, %R%f8\n\r%Black%: %K%e8", "n", "wKc7,wTf8,sKe8"}, // n: check, the king takes the checking piece
    {"%White%: %K%c1, %R%b2\n\r%Black%: %K%a1", "n", "wKc1,wTb2,sKa1"}, // n: stalemate
    {"%White%: %K%g6, %R%g7\n\r%Black%: %K%h8", "n", "wKg6,wTg7,sKh8"}, // n: stalemate
    {"%White%: %K%e5, %R%h4\n\r%Black%: %K%h6", "n", "wKe5,wTh4,sKh6"}, // n: a white piece one square off would mate
    {"%White%: %K%e6, %R%h4\n\r%Black%: %K%h8", "n", "wKe6,wTh4,sKh8"}, // n: a white piece one square off would mate
    {"%White%: %K%c2, %R%f1\n\r%Black%: %K%a1", "n", "wKc2,wTf1,sKa1"}, // n: check, one flight square
    {"%White%: %K%e3, %R%b8\n\r%Black%: %K%a8", "n", "wKe3,wTb8,sKa8"}, // n: check, the king takes the checking piece
    {"%White%: %K%g3, %R%a1\n\r%Black%: %K%g1", "y", "wKg3,wTa1,sKg1"}, // y: mate on the edge
    {"%White%: %K%f7, %R%g1\n\r%Black%: %K%h8", "n", "wKf7,wTg1,sKh8"}, // n: a white piece one square off would mate
    {"%White%: %K%c3, %R%a6\n\r%Black%: %K%a1", "n", "wKc3,wTa6,sKa1"}, // n: check, one flight square
    {"%White%: %K%f3, %R%c1\n\r%Black%: %K%g1", "n", "wKf3,wTc1,sKg1"}, // n: check, one flight square
    {"%White%: %K%c2, %R%a8\n\r%Black%: %K%a1", "y", "wKc2,wTa8,sKa1"}, // y: mate in the corner
    {"%White%: %K%a3, %R%b7\n\r%Black%: %K%a1", "n", "wKa3,wTb7,sKa1"}, // n: stalemate
    {"%White%: %K%c7, %R%a2\n\r%Black%: %K%a7", "y", "wKc7,wTa2,sKa7"}, // y: mate on the edge
    {"%White%: %K%f6, %R%h7\n\r%Black%: %K%h8", "n", "wKf6,wTh7,sKh8"}, // n: check, the king takes the checking piece
    {"%White%: %K%e5, %R%h6\n\r%Black%: %K%h4", "n", "wKe5,wTh6,sKh4"}, // n: a white piece one square off would mate
    {"%White%: %K%f3, %R%b1\n\r%Black%: %K%f1", "y", "wKf3,wTb1,sKf1"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h5\n\r%Black%: %K%h1", "y", "wKf2,wTh5,sKh1"}, // y: mate in the corner
    {"%White%: %K%f2, %R%b1\n\r%Black%: %K%h1", "n", "wKf2,wTb1,sKh1"}, // n: check, one flight square
    {"%White%: %K%f3, %R%c1\n\r%Black%: %K%f1", "y", "wKf3,wTc1,sKf1"}, // y: mate on the edge
    {"%White%: %K%a3, %R%g1\n\r%Black%: %K%b1", "n", "wKa3,wTg1,sKb1"}, // n: check, one flight square
    {"%White%: %K%a6, %R%g8\n\r%Black%: %K%a8", "y", "wKa6,wTg8,sKa8"}, // y: mate in the corner
    {"%White%: %K%d6, %R%b8\n\r%Black%: %K%d8", "y", "wKd6,wTb8,sKd8"}, // y: mate on the edge
    {"%White%: %K%c7, %R%b6\n\r%Black%: %K%a8", "n", "wKc7,wTb6,sKa8"}, // n: a white piece one square off would mate
    {"%White%: %K%f8, %R%d7\n\r%Black%: %K%h8", "n", "wKf8,wTd7,sKh8"}, // n: stalemate
    {"%White%: %K%g6, %R%e8\n\r%Black%: %K%h8", "y", "wKg6,wTe8,sKh8"}, // y: mate in the corner
    {"%White%: %K%c5, %R%a8\n\r%Black%: %K%a5", "y", "wKc5,wTa8,sKa5"}, // y: mate on the edge
    {"%White%: %K%e5, %R%a8\n\r%Black%: %K%e8", "n", "wKe5,wTa8,sKe8"}, // n: a white piece one square off would mate
    {"%White%: %K%f6, %R%h1\n\r%Black%: %K%h8", "n", "wKf6,wTh1,sKh8"}, // n: check, one flight square
    {"%White%: %K%g3, %R%b1\n\r%Black%: %K%g1", "y", "wKg3,wTb1,sKg1"}, // y: mate on the edge
    {"%White%: %K%a3, %R%b3\n\r%Black%: %K%a1", "n", "wKa3,wTb3,sKa1"}, // n: stalemate
    {"%White%: %K%c7, %R%a3\n\r%Black%: %K%a7", "y", "wKc7,wTa3,sKa7"}, // y: mate on the edge
    {"%White%: %K%h3, %R%d1\n\r%Black%: %K%h1", "y", "wKh3,wTd1,sKh1"}, // y: mate in the corner
    {"%White%: %K%a6, %R%b7\n\r%Black%: %K%a8", "n", "wKa6,wTb7,sKa8"}, // n: stalemate
    {"%White%: %K%f1, %R%h6\n\r%Black%: %K%h1", "y", "wKf1,wTh6,sKh1"}, // y: mate in the corner
    {"%White%: %K%e6, %R%c8\n\r%Black%: %K%e8", "y", "wKe6,wTc8,sKe8"}, // y: mate on the edge
    {"%White%: %K%a6, %R%h8\n\r%Black%: %K%a8", "y", "wKa6,wTh8,sKa8"}, // y: mate in the corner
    {"%White%: %K%g6, %R%f8\n\r%Black%: %K%h8", "y", "wKg6,wTf8,sKh8"}, // y: mate in the corner
    {"%White%: %K%c3, %R%h1\n\r%Black%: %K%c1", "y", "wKc3,wTh1,sKc1"}, // y: mate on the edge
    {"%White%: %K%e3, %R%b1\n\r%Black%: %K%e1", "y", "wKe3,wTb1,sKe1"}, // y: mate on the edge
    {"%White%: %K%c6, %R%g7\n\r%Black%: %K%e8", "n", "wKc6,wTg7,sKe8"}, // n: no check, the king has squares
    {"%White%: %K%c5, %R%a7\n\r%Black%: %K%a4", "n", "wKc5,wTa7,sKa4"}, // n: check, one flight square
    {"%White%: %K%f7, %R%a7\n\r%Black%: %K%a8", "n", "wKf7,wTa7,sKa8"}, // n: check, the king takes the checking piece
    {"%White%: %K%f4, %R%g5\n\r%Black%: %K%h4", "n", "wKf4,wTg5,sKh4"}, // n: a white piece one square off would mate
    {"%White%: %K%d4, %R%h1\n\r%Black%: %K%e1", "n", "wKd4,wTh1,sKe1"}, // n: a white piece one square off would mate
    {"%White%: %K%c3, %R%f1\n\r%Black%: %K%c1", "y", "wKc3,wTf1,sKc1"}, // y: mate on the edge
    {"%White%: %K%e3, %R%h1\n\r%Black%: %K%d1", "n", "wKe3,wTh1,sKd1"}, // n: check, one flight square
    {"%White%: %K%a6, %R%b2\n\r%Black%: %K%a8", "n", "wKa6,wTb2,sKa8"}, // n: stalemate
    {"%White%: %K%h6, %R%c8\n\r%Black%: %K%h8", "y", "wKh6,wTc8,sKh8"}, // y: mate in the corner
    {"%White%: %K%f7, %R%g8\n\r%Black%: %K%h8", "n", "wKf7,wTg8,sKh8"}, // n: check, one flight square
    {"%White%: %K%c7, %R%a1\n\r%Black%: %K%a8", "y", "wKc7,wTa1,sKa8"}, // y: mate in the corner
    {"%White%: %K%f8, %R%h1\n\r%Black%: %K%h8", "y", "wKf8,wTh1,sKh8"}, // y: mate in the corner
    {"%White%: %K%f3, %R%h8\n\r%Black%: %K%h2", "n", "wKf3,wTh8,sKh2"}, // n: check, one flight square
    {"%White%: %K%g6, %R%e8\n\r%Black%: %K%g8", "y", "wKg6,wTe8,sKg8"}, // y: mate on the edge
    {"%White%: %K%f8, %R%h2\n\r%Black%: %K%h8", "y", "wKf8,wTh2,sKh8"}, // y: mate in the corner
    {"%White%: %K%d6, %R%g8\n\r%Black%: %K%d8", "y", "wKd6,wTg8,sKd8"}, // y: mate on the edge
    {"%White%: %K%c3, %R%e1\n\r%Black%: %K%c1", "y", "wKc3,wTe1,sKc1"}, // y: mate on the edge
    {"%White%: %K%d4, %R%g8\n\r%Black%: %K%h8", "n", "wKd4,wTg8,sKh8"}, // n: check, the king takes the checking piece
    {"%White%: %K%e3, %R%h1\n\r%Black%: %K%e1", "y", "wKe3,wTh1,sKe1"}, // y: mate on the edge
    {"%White%: %K%a6, %R%c8\n\r%Black%: %K%a8", "y", "wKa6,wTc8,sKa8"}, // y: mate in the corner
    {"%White%: %K%f5, %R%h6\n\r%Black%: %K%h4", "n", "wKf5,wTh6,sKh4"}, // n: check, one flight square
    {"%White%: %K%a8, %R%d8\n\r%Black%: %K%c8", "n", "wKa8,wTd8,sKc8"}, // n: check, the king takes the checking piece
    {"%White%: %K%f3, %R%h8\n\r%Black%: %K%h3", "y", "wKf3,wTh8,sKh3"}, // y: mate on the edge
    {"%White%: %K%f6, %R%d8\n\r%Black%: %K%f8", "y", "wKf6,wTd8,sKf8"}, // y: mate on the edge
    {"%White%: %K%g3, %R%e1\n\r%Black%: %K%h1", "y", "wKg3,wTe1,sKh1"}, // y: mate in the corner
    {"%White%: %K%f8, %R%a7\n\r%Black%: %K%h8", "n", "wKf8,wTa7,sKh8"}, // n: stalemate
    {"%White%: %K%h6, %R%a8\n\r%Black%: %K%g8", "n", "wKh6,wTa8,sKg8"}, // n: check, one flight square
    {"%White%: %K%f7, %R%h5\n\r%Black%: %K%h8", "y", "wKf7,wTh5,sKh8"}, // y: mate in the corner
    {"%White%: %K%f6, %R%a8\n\r%Black%: %K%e8", "n", "wKf6,wTa8,sKe8"}, // n: check, one flight square
    {"%White%: %K%e6, %R%a8\n\r%Black%: %K%e8", "y", "wKe6,wTa8,sKe8"}, // y: mate on the edge
    {"%White%: %K%f2, %R%g5\n\r%Black%: %K%h1", "n", "wKf2,wTg5,sKh1"}, // n: a white piece one square off would mate
    {"%White%: %K%e3, %R%h6\n\r%Black%: %K%h4", "n", "wKe3,wTh6,sKh4"}, // n: a white piece one square off would mate
    {"%White%: %K%c1, %R%a3\n\r%Black%: %K%a1", "y", "wKc1,wTa3,sKa1"}, // y: mate in the corner
    {"%White%: %K%f7, %R%h3\n\r%Black%: %K%h7", "y", "wKf7,wTh3,sKh7"}, // y: mate on the edge
    {"%White%: %K%b3, %R%e1\n\r%Black%: %K%a1", "y", "wKb3,wTe1,sKa1"}, // y: mate in the corner
    {"%White%: %K%f2, %R%h6\n\r%Black%: %K%h1", "y", "wKf2,wTh6,sKh1"}, // y: mate in the corner
    {"%White%: %K%c7, %R%a4\n\r%Black%: %K%a8", "y", "wKc7,wTa4,sKa8"}, // y: mate in the corner
    {"%White%: %K%b6, %R%a5\n\r%Black%: %K%a8", "n", "wKb6,wTa5,sKa8"}, // n: check, one flight square
    {"%White%: %K%g3, %R%d1\n\r%Black%: %K%g1", "y", "wKg3,wTd1,sKg1"}, // y: mate on the edge
    {"%White%: %K%b6, %R%d8\n\r%Black%: %K%a8", "y", "wKb6,wTd8,sKa8"}, // y: mate in the corner
    {"%White%: %K%f6, %R%g7\n\r%Black%: %K%h8", "n", "wKf6,wTg7,sKh8"}, // n: stalemate
    {"%White%: %K%c3, %R%g1\n\r%Black%: %K%c1", "y", "wKc3,wTg1,sKc1"}, // y: mate on the edge
    {"%White%: %K%c3, %R%c1\n\r%Black%: %K%d1", "n", "wKc3,wTc1,sKd1"}, // n: check, the king takes the checking piece
    {"%White%: %K%c1, %R%e2\n\r%Black%: %K%a1", "n", "wKc1,wTe2,sKa1"}, // n: stalemate
    {"%White%: %K%f6, %R%h6\n\r%Black%: %K%h7", "n", "wKf6,wTh6,sKh7"}, // n: check, the king takes the checking piece
    {"%White%: %K%f7, %R%h6\n\r%Black%: %K%h8", "y", "wKf7,wTh6,sKh8"}, // y: mate in the corner
    {"%White%: %K%a3, %R%b4\n\r%Black%: %K%a1", "n", "wKa3,wTb4,sKa1"}, // n: stalemate
    {"%White%: %K%f6, %R%a8\n\r%Black%: %K%f8", "y", "wKf6,wTa8,sKf8"}, // y: mate on the edge
    {"%White%: %K%e7, %R%h5\n\r%Black%: %K%h7", "n", "wKe7,wTh5,sKh7"}, // n: a white piece one square off would mate
    {"%White%: %K%e6, %R%a8\n\r%Black%: %K%f8", "n", "wKe6,wTa8,sKf8"}, // n: check, one flight square
    {"%White%: %K%e6, %R%h2\n\r%Black%: %K%h5", "n", "wKe6,wTh2,sKh5"}, // n: a white piece one square off would mate
    {"%White%: %K%f2, %R%h5\n\r%Black%: %K%h3", "n", "wKf2,wTh5,sKh3"}, // n: check, one flight square
    {"%White%: %K%f6, %R%h3\n\r%Black%: %K%h6", "y", "wKf6,wTh3,sKh6"}, // y: mate on the edge
    {"%White%: %K%a4, %R%g8\n\r%Black%: %K%h8", "n", "wKa4,wTg8,sKh8"}, // n: check, the king takes the checking piece
    {"%White%: %K%c3, %R%a1\n\r%Black%: %K%a3", "y", "wKc3,wTa1,sKa3"}, // y: mate on the edge
    {"%White%: %K%f1, %R%h4\n\r%Black%: %K%h1", "y", "wKf1,wTh4,sKh1"}, // y: mate in the corner
    {"%White%: %K%e1, %R%h6\n\r%Black%: %K%h1", "n", "wKe1,wTh6,sKh1"}, // n: a white piece one square off would mate
    {"%White%: %K%e8, %R%h3\n\r%Black%: %K%h7", "n", "wKe8,wTh3,sKh7"}, // n: a white piece one square off would mate
};

const TExBankEntry MateRookPawn[128] = {
    {"%White%: %K%f2, %R%h7\n\r%Black%: %K%h1, %P%d4", "y", "wKf2,wTh7,sKh1,sBd4"}, // y: mate in the corner
    {"%White%: %K%c4, %R%a1\n\r%Black%: %K%a2, %P%b4", "n", "wKc4,wTa1,sKa2,sBb4"}, // n: check, the king takes the checking piece
    {"%White%: %K%c1, %R%f1\n\r%Black%: %K%a1, %P%a2", "n", "wKc1,wTf1,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%a3, %R%a7\n\r%Black%: %K%a5, %P%b6", "n", "wKa3,wTa7,sKa5,sBb6"}, // n: check, one flight square
    {"%White%: %K%d3, %R%a1\n\r%Black%: %K%e1, %P%f2", "y", "wKd3,wTa1,sKe1,sBf2"}, // y: mate on the edge
    {"%White%: %K%c8, %R%a6\n\r%Black%: %K%a8, %P%g7", "y", "wKc8,wTa6,sKa8,sBg7"}, // y: mate in the corner
    {"%White%: %K%c6, %R%a8\n\r%Black%: %K%a7, %P%a6", "n", "wKc6,wTa8,sKa7,sBa6"}, // n: check, the king takes the checking piece
    {"%White%: %K%a4, %R%a7\n\r%Black%: %K%a6, %P%c4", "n", "wKa4,wTa7,sKa6,sBc4"}, // n: check, the king takes the checking piece
    {"%White%: %K%c6, %R%e8\n\r%Black%: %K%c8, %P%b3", "y", "wKc6,wTe8,sKc8,sBb3"}, // y: mate on the edge
    {"%White%: %K%a1, %R%d8\n\r%Black%: %K%c1, %P%c2", "n", "wKa1,wTd8,sKc1,sBc2"}, // n: stalemate
    {"%White%: %K%f8, %R%b8\n\r%Black%: %K%h8, %P%h7", "n", "wKf8,wTb8,sKh8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%c4, %R%a2\n\r%Black%: %K%a4, %P%d3", "y", "wKc4,wTa2,sKa4,sBd3"}, // y: mate on the edge
    {"%White%: %K%c7, %R%b6\n\r%Black%: %K%a8, %P%a7", "n", "wKc7,wTb6,sKa8,sBa7"}, // n: the king cannot move but is not in check
    {"%White%: %K%g1, %R%c3\n\r%Black%: %K%h3, %P%g4", "n", "wKg1,wTc3,sKh3,sBg4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f7, %R%h5\n\r%Black%: %K%h7, %P%a6", "y", "wKf7,wTh5,sKh7,sBa6"}, // y: mate on the edge
    {"%White%: %K%c1, %R%a5\n\r%Black%: %K%a2, %P%b3", "y", "wKc1,wTa5,sKa2,sBb3"}, // y: mate on the edge
    {"%White%: %K%f3, %R%h8\n\r%Black%: %K%h3, %P%a2", "y", "wKf3,wTh8,sKh3,sBa2"}, // y: mate on the edge
    {"%White%: %K%d8, %R%f6\n\r%Black%: %K%f8, %P%g7", "n", "wKd8,wTf6,sKf8,sBg7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c2, %R%a4\n\r%Black%: %K%a2, %P%c3", "y", "wKc2,wTa4,sKa2,sBc3"}, // y: mate on the edge
    {"%White%: %K%f6, %R%f8\n\r%Black%: %K%h8, %P%f5", "n", "wKf6,wTf8,sKh8,sBf5"}, // n: check, one flight square
    {"%White%: %K%f5, %R%c8\n\r%Black%: %K%g8, %P%e7", "n", "wKf5,wTc8,sKg8,sBe7"}, // n: a white piece one square off would mate
    {"%White%: %K%f7, %R%h3\n\r%Black%: %K%h8, %P%d3", "y", "wKf7,wTh3,sKh8,sBd3"}, // y: mate in the corner
    {"%White%: %K%e6, %R%b8\n\r%Black%: %K%d8, %P%d6", "n", "wKe6,wTb8,sKd8,sBd6"}, // n: check, one flight square
    {"%White%: %K%c7, %R%a1\n\r%Black%: %K%a7, %P%g6", "y", "wKc7,wTa1,sKa7,sBg6"}, // y: mate on the edge
    {"%White%: %K%f2, %R%g4\n\r%Black%: %K%h2, %P%e6", "n", "wKf2,wTg4,sKh2,sBe6"}, // n: a white piece one square off would mate
    {"%White%: %K%h1, %R%h5\n\r%Black%: %K%h3, %P%g3", "n", "wKh1,wTh5,sKh3,sBg3"}, // n: check, one flight square
    {"%White%: %K%f2, %R%h4\n\r%Black%: %K%h1, %P%f3", "y", "wKf2,wTh4,sKh1,sBf3"}, // y: mate in the corner
    {"%White%: %K%a3, %R%h1\n\r%Black%: %K%a1, %P%b3", "y", "wKa3,wTh1,sKa1,sBb3"}, // y: mate in the corner
    {"%White%: %K%c7, %R%a3\n\r%Black%: %K%a6, %P%b4", "n", "wKc7,wTa3,sKa6,sBb4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f3, %R%h8\n\r%Black%: %K%h3, %P%g5", "y", "wKf3,wTh8,sKh3,sBg5"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h5\n\r%Black%: %K%h1, %P%g2", "y", "wKf2,wTh5,sKh1,sBg2"}, // y: mate in the corner
    {"%White%: %K%f7, %R%a7\n\r%Black%: %K%a8, %P%b6", "n", "wKf7,wTa7,sKa8,sBb6"}, // n: check, the king takes the checking piece
    {"%White%: %K%h1, %R%g8\n\r%Black%: %K%h3, %P%h4", "n", "wKh1,wTg8,sKh3,sBh4"}, // n: stalemate
    {"%White%: %K%a6, %R%d7\n\r%Black%: %K%a8, %P%f4", "n", "wKa6,wTd7,sKa8,sBf4"}, // n: a white piece one square off would mate
    {"%White%: %K%h3, %R%a1\n\r%Black%: %K%h1, %P%g6", "y", "wKh3,wTa1,sKh1,sBg6"}, // y: mate in the corner
    {"%White%: %K%e6, %R%b8\n\r%Black%: %K%d8, %P%c7", "y", "wKe6,wTb8,sKd8,sBc7"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h3\n\r%Black%: %K%h1, %P%d4", "y", "wKf2,wTh3,sKh1,sBd4"}, // y: mate in the corner
    {"%White%: %K%c3, %R%f1\n\r%Black%: %K%c1, %P%b2", "y", "wKc3,wTf1,sKc1,sBb2"}, // y: mate on the edge
    {"%White%: %K%g3, %R%d1\n\r%Black%: %K%h1, %P%h2", "y", "wKg3,wTd1,sKh1,sBh2"}, // y: mate in the corner
    {"%White%: %K%c3, %R%a1\n\r%Black%: %K%c1, %P%a3", "y", "wKc3,wTa1,sKc1,sBa3"}, // y: mate on the edge
    {"%White%: %K%c1, %R%a6\n\r%Black%: %K%a1, %P%h5", "y", "wKc1,wTa6,sKa1,sBh5"}, // y: mate in the corner
    {"%White%: %K%g2, %R%c4\n\r%Black%: %K%h4, %P%g5", "n", "wKg2,wTc4,sKh4,sBg5"}, // n: check, the pawn blocks or takes
    {"%White%: %K%d6, %R%d7\n\r%Black%: %K%c8, %P%b7", "n", "wKd6,wTd7,sKc8,sBb7"}, // n: a white piece one square off would mate
    {"%White%: %K%c7, %R%a1\n\r%Black%: %K%a8, %P%c6", "y", "wKc7,wTa1,sKa8,sBc6"}, // y: mate in the corner
    {"%White%: %K%b3, %R%b6\n\r%Black%: %K%b5, %P%a5", "n", "wKb3,wTb6,sKb5,sBa5"}, // n: check, the king takes the checking piece
    {"%White%: %K%b3, %R%h1\n\r%Black%: %K%a1, %P%a3", "y", "wKb3,wTh1,sKa1,sBa3"}, // y: mate in the corner
    {"%White%: %K%f6, %R%h8\n\r%Black%: %K%h6, %P%h5", "y", "wKf6,wTh8,sKh6,sBh5"}, // y: mate on the edge
    {"%White%: %K%d1, %R%f3\n\r%Black%: %K%f1, %P%g2", "n", "wKd1,wTf3,sKf1,sBg2"}, // n: check, one flight square
    {"%White%: %K%c2, %R%a5\n\r%Black%: %K%a1, %P%a2", "n", "wKc2,wTa5,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%a6, %R%g3\n\r%Black%: %K%a4, %P%b4", "n", "wKa6,wTg3,sKa4,sBb4"}, // n: the king cannot move but is not in check
    {"%White%: %K%a6, %R%e8\n\r%Black%: %K%b8, %P%d6", "n", "wKa6,wTe8,sKb8,sBd6"}, // n: check, one flight square
    {"%White%: %K%b6, %R%e8\n\r%Black%: %K%a8, %P%b7", "y", "wKb6,wTe8,sKa8,sBb7"}, // y: mate in the corner
    {"%White%: %K%f2, %R%h4\n\r%Black%: %K%h1, %P%e7", "y", "wKf2,wTh4,sKh1,sBe7"}, // y: mate in the corner
    {"%White%: %K%f6, %R%h8\n\r%Black%: %K%f8, %P%d6", "y", "wKf6,wTh8,sKf8,sBd6"}, // y: mate on the edge
    {"%White%: %K%f1, %R%g4\n\r%Black%: %K%h1, %P%h2", "n", "wKf1,wTg4,sKh1,sBh2"}, // n: stalemate
    {"%White%: %K%f5, %R%h1\n\r%Black%: %K%h5, %P%g7", "y", "wKf5,wTh1,sKh5,sBg7"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h7\n\r%Black%: %K%h1, %P%g2", "y", "wKf2,wTh7,sKh1,sBg2"}, // y: mate in the corner
    {"%White%: %K%c3, %R%b1\n\r%Black%: %K%d1, %P%f3", "n", "wKc3,wTb1,sKd1,sBf3"}, // n: check, one flight square
    {"%White%: %K%c5, %R%a2\n\r%Black%: %K%a5, %P%b3", "n", "wKc5,wTa2,sKa5,sBb3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f8, %R%d6\n\r%Black%: %K%h8, %P%h7", "n", "wKf8,wTd6,sKh8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%h6, %R%g4\n\r%Black%: %K%h8, %P%h7", "n", "wKh6,wTg4,sKh8,sBh7"}, // n: stalemate
    {"%White%: %K%h5, %R%a8\n\r%Black%: %K%g8, %P%e7", "n", "wKh5,wTa8,sKg8,sBe7"}, // n: a white piece one square off would mate
    {"%White%: %K%c8, %R%b6\n\r%Black%: %K%a8, %P%a5", "n", "wKc8,wTb6,sKa8,sBa5"}, // n: a white piece one square off would mate
    {"%White%: %K%b3, %R%d1\n\r%Black%: %K%b1, %P%f4", "y", "wKb3,wTd1,sKb1,sBf4"}, // y: mate on the edge
    {"%White%: %K%c7, %R%a3\n\r%Black%: %K%a7, %P%b7", "y", "wKc7,wTa3,sKa7,sBb7"}, // y: mate on the edge
    {"%White%: %K%h6, %R%e7\n\r%Black%: %K%h8, %P%h7", "n", "wKh6,wTe7,sKh8,sBh7"}, // n: a white piece one square off would mate
    {"%White%: %K%g6, %R%b8\n\r%Black%: %K%g8, %P%a2", "y", "wKg6,wTb8,sKg8,sBa2"}, // y: mate on the edge
    {"%White%: %K%f4, %R%h1\n\r%Black%: %K%d1, %P%c2", "n", "wKf4,wTh1,sKd1,sBc2"}, // n: a white piece one square off would mate
    {"%White%: %K%g3, %R%a1\n\r%Black%: %K%h1, %P%a5", "y", "wKg3,wTa1,sKh1,sBa5"}, // y: mate in the corner
    {"%White%: %K%h6, %R%h2\n\r%Black%: %K%h4, %P%g3", "n", "wKh6,wTh2,sKh4,sBg3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c3, %R%a1\n\r%Black%: %K%d1, %P%e3", "n", "wKc3,wTa1,sKd1,sBe3"}, // n: check, one flight square
    {"%White%: %K%g3, %R%c1\n\r%Black%: %K%h1, %P%d4", "y", "wKg3,wTc1,sKh1,sBd4"}, // y: mate in the corner
    {"%White%: %K%e3, %R%b1\n\r%Black%: %K%e1, %P%f2", "y", "wKe3,wTb1,sKe1,sBf2"}, // y: mate on the edge
    {"%White%: %K%g6, %R%f8\n\r%Black%: %K%h8, %P%g3", "y", "wKg6,wTf8,sKh8,sBg3"}, // y: mate in the corner
    {"%White%: %K%f5, %R%h4\n\r%Black%: %K%h6, %P%g5", "n", "wKf5,wTh4,sKh6,sBg5"}, // n: check, the pawn blocks or takes
    {"%White%: %K%a3, %R%b7\n\r%Black%: %K%a1, %P%f4", "n", "wKa3,wTb7,sKa1,sBf4"}, // n: the king cannot move but is not in check
    {"%White%: %K%c8, %R%a6\n\r%Black%: %K%a8, %P%b5", "y", "wKc8,wTa6,sKa8,sBb5"}, // y: mate in the corner
    {"%White%: %K%g3, %R%c1\n\r%Black%: %K%g1, %P%g2", "y", "wKg3,wTc1,sKg1,sBg2"}, // y: mate on the edge
    {"%White%: %K%f6, %R%f7\n\r%Black%: %K%e8, %P%d7", "n", "wKf6,wTf7,sKe8,sBd7"}, // n: a white piece one square off would mate
    {"%White%: %K%f7, %R%h5\n\r%Black%: %K%h7, %P%g6", "n", "wKf7,wTh5,sKh7,sBg6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c6, %R%a1\n\r%Black%: %K%a6, %P%c5", "y", "wKc6,wTa1,sKa6,sBc5"}, // y: mate on the edge
    {"%White%: %K%h4, %R%g3\n\r%Black%: %K%h6, %P%h7", "n", "wKh4,wTg3,sKh6,sBh7"}, // n: stalemate
    {"%White%: %K%c1, %R%a4\n\r%Black%: %K%a1, %P%c3", "y", "wKc1,wTa4,sKa1,sBc3"}, // y: mate in the corner
    {"%White%: %K%a3, %R%d1\n\r%Black%: %K%a1, %P%h4", "y", "wKa3,wTd1,sKa1,sBh4"}, // y: mate in the corner
    {"%White%: %K%a3, %R%h1\n\r%Black%: %K%a1, %P%g7", "y", "wKa3,wTh1,sKa1,sBg7"}, // y: mate in the corner
    {"%White%: %K%b6, %R%f7\n\r%Black%: %K%a8, %P%c6", "n", "wKb6,wTf7,sKa8,sBc6"}, // n: a white piece one square off would mate
    {"%White%: %K%f4, %R%h5\n\r%Black%: %K%h4, %P%g2", "n", "wKf4,wTh5,sKh4,sBg2"}, // n: check, the king takes the checking piece
    {"%White%: %K%f7, %R%h5\n\r%Black%: %K%h8, %P%h7", "n", "wKf7,wTh5,sKh8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%c6, %R%a3\n\r%Black%: %K%a6, %P%b5", "y", "wKc6,wTa3,sKa6,sBb5"}, // y: mate on the edge
    {"%White%: %K%c8, %R%a5\n\r%Black%: %K%a8, %P%g5", "y", "wKc8,wTa5,sKa8,sBg5"}, // y: mate in the corner
    {"%White%: %K%h6, %R%a7\n\r%Black%: %K%h8, %P%g6", "n", "wKh6,wTa7,sKh8,sBg6"}, // n: a white piece one square off would mate
    {"%White%: %K%e7, %R%h1\n\r%Black%: %K%h6, %P%f5", "n", "wKe7,wTh1,sKh6,sBf5"}, // n: a white piece one square off would mate
    {"%White%: %K%c7, %R%a5\n\r%Black%: %K%a8, %P%b7", "y", "wKc7,wTa5,sKa8,sBb7"}, // y: mate in the corner
    {"%White%: %K%a6, %R%h8\n\r%Black%: %K%a8, %P%a7", "y", "wKa6,wTh8,sKa8,sBa7"}, // y: mate in the corner
    {"%White%: %K%g3, %R%a1\n\r%Black%: %K%g1, %P%g2", "y", "wKg3,wTa1,sKg1,sBg2"}, // y: mate on the edge
    {"%White%: %K%h3, %R%g7\n\r%Black%: %K%h1, %P%f3", "n", "wKh3,wTg7,sKh1,sBf3"}, // n: the king cannot move but is not in check
    {"%White%: %K%f5, %R%h1\n\r%Black%: %K%h5, %P%f7", "y", "wKf5,wTh1,sKh5,sBf7"}, // y: mate on the edge
    {"%White%: %K%a3, %R%e1\n\r%Black%: %K%a1, %P%d6", "y", "wKa3,wTe1,sKa1,sBd6"}, // y: mate in the corner
    {"%White%: %K%f7, %R%h6\n\r%Black%: %K%h8, %P%f6", "y", "wKf7,wTh6,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%c6, %R%g8\n\r%Black%: %K%c8, %P%a6", "y", "wKc6,wTg8,sKc8,sBa6"}, // y: mate on the edge
    {"%White%: %K%f2, %R%h7\n\r%Black%: %K%h3, %P%g4", "y", "wKf2,wTh7,sKh3,sBg4"}, // y: mate on the edge
    {"%White%: %K%f6, %R%h3\n\r%Black%: %K%h7, %P%g6", "n", "wKf6,wTh3,sKh7,sBg6"}, // n: check, one flight square
    {"%White%: %K%f5, %R%h2\n\r%Black%: %K%h5, %P%f7", "y", "wKf5,wTh2,sKh5,sBf7"}, // y: mate on the edge
    {"%White%: %K%h3, %R%c2\n\r%Black%: %K%h1, %P%h2", "n", "wKh3,wTc2,sKh1,sBh2"}, // n: a white piece one square off would mate
    {"%White%: %K%c1, %R%d2\n\r%Black%: %K%a1, %P%a3", "n", "wKc1,wTd2,sKa1,sBa3"}, // n: the king cannot move but is not in check
    {"%White%: %K%f7, %R%h8\n\r%Black%: %K%h7, %P%g6", "n", "wKf7,wTh8,sKh7,sBg6"}, // n: check, the king takes the checking piece
    {"%White%: %K%g3, %R%h8\n\r%Black%: %K%h1, %P%f6", "n", "wKg3,wTh8,sKh1,sBf6"}, // n: check, one flight square
    {"%White%: %K%f4, %R%h8\n\r%Black%: %K%h2, %P%g2", "n", "wKf4,wTh8,sKh2,sBg2"}, // n: check, one flight square
    {"%White%: %K%g3, %R%c1\n\r%Black%: %K%h1, %P%h2", "y", "wKg3,wTc1,sKh1,sBh2"}, // y: mate in the corner
    {"%White%: %K%f7, %R%h4\n\r%Black%: %K%h7, %P%g7", "y", "wKf7,wTh4,sKh7,sBg7"}, // y: mate on the edge
    {"%White%: %K%c6, %R%e8\n\r%Black%: %K%d8, %P%e6", "n", "wKc6,wTe8,sKd8,sBe6"}, // n: check, the king takes the checking piece
    {"%White%: %K%e3, %R%b1\n\r%Black%: %K%c1, %P%e5", "n", "wKe3,wTb1,sKc1,sBe5"}, // n: check, the king takes the checking piece
    {"%White%: %K%h3, %R%e1\n\r%Black%: %K%h1, %P%f3", "y", "wKh3,wTe1,sKh1,sBf3"}, // y: mate in the corner
    {"%White%: %K%c4, %R%a7\n\r%Black%: %K%a5, %P%b6", "y", "wKc4,wTa7,sKa5,sBb6"}, // y: mate on the edge
    {"%White%: %K%c1, %R%a6\n\r%Black%: %K%a1, %P%a2", "n", "wKc1,wTa6,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%c3, %R%b2\n\r%Black%: %K%a2, %P%a3", "n", "wKc3,wTb2,sKa2,sBa3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%a8, %R%c7\n\r%Black%: %K%c8, %P%d6", "n", "wKa8,wTc7,sKc8,sBd6"}, // n: check, the king takes the checking piece
    {"%White%: %K%c6, %R%a5\n\r%Black%: %K%a7, %P%b6", "n", "wKc6,wTa5,sKa7,sBb6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c7, %R%a4\n\r%Black%: %K%a6, %P%b5", "n", "wKc7,wTa4,sKa6,sBb5"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f3, %R%h5\n\r%Black%: %K%h3, %P%f2", "y", "wKf3,wTh5,sKh3,sBf2"}, // y: mate on the edge
    {"%White%: %K%b6, %R%g8\n\r%Black%: %K%a8, %P%a2", "y", "wKb6,wTg8,sKa8,sBa2"}, // y: mate in the corner
    {"%White%: %K%c5, %R%a8\n\r%Black%: %K%a5, %P%a3", "y", "wKc5,wTa8,sKa5,sBa3"}, // y: mate on the edge
    {"%White%: %K%c5, %R%a2\n\r%Black%: %K%a5, %P%c6", "y", "wKc5,wTa2,sKa5,sBc6"}, // y: mate on the edge
    {"%White%: %K%c4, %R%a3\n\r%Black%: %K%a6, %P%b7", "n", "wKc4,wTa3,sKa6,sBb7"}, // n: check, one flight square
    {"%White%: %K%d6, %R%b8\n\r%Black%: %K%d8, %P%c6", "y", "wKd6,wTb8,sKd8,sBc6"}, // y: mate on the edge
    {"%White%: %K%c6, %R%a5\n\r%Black%: %K%a8, %P%b6", "n", "wKc6,wTa5,sKa8,sBb6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f6, %R%g2\n\r%Black%: %K%h6, %P%g4", "n", "wKf6,wTg2,sKh6,sBg4"}, // n: a white piece one square off would mate
    {"%White%: %K%f4, %R%h8\n\r%Black%: %K%h4, %P%h3", "y", "wKf4,wTh8,sKh4,sBh3"}, // y: mate on the edge
};

const TExBankEntry MateRookBishopPawn[128] = {
    {"%White%: %K%d2, %R%f2, %B%f5\n\r%Black%: %K%f1, %P%c6", "n", "wKd2,wTf2,wLf5,sKf1,sBc6"}, // n: check, the king takes the checking piece
    {"%White%: %K%c1, %R%a8, %B%b2\n\r%Black%: %K%a1, %P%c2", "y", "wKc1,wTa8,wLb2,sKa1,sBc2"}, // y: mate in the corner
    {"%White%: %K%b6, %R%e8, %B%g6\n\r%Black%: %K%b8, %P%f6", "y", "wKb6,wTe8,wLg6,sKb8,sBf6"}, // y: mate on the edge
    {"%White%: %K%b3, %R%c5, %B%b2\n\r%Black%: %K%b1, %P%d2", "n", "wKb3,wTc5,wLb2,sKb1,sBd2"}, // n: the king cannot move but is not in check
    {"%White%: %K%h1, %R%h7, %B%h2\n\r%Black%: %K%h3, %P%g4", "y", "wKh1,wTh7,wLh2,sKh3,sBg4"}, // y: mate on the edge
    {"%White%: %K%f3, %R%g4, %B%e3\n\r%Black%: %K%h4, %P%h3", "n", "wKf3,wTg4,wLe3,sKh4,sBh3"}, // n: check, one flight square
    {"%White%: %K%f8, %R%h3, %B%h7\n\r%Black%: %K%h8, %P%f6", "n", "wKf8,wTh3,wLh7,sKh8,sBf6"}, // n: the king cannot move but is not in check
    {"%White%: %K%g8, %R%e6, %B%g4\n\r%Black%: %K%g6, %P%g5", "y", "wKg8,wTe6,wLg4,sKg6,sBg5"}, // y: mate away from the edge
    {"%White%: %K%g4, %R%e6, %B%h3\n\r%Black%: %K%h6, %P%g7", "n", "wKg4,wTe6,wLh3,sKh6,sBg7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f6, %R%e8, %B%a4\n\r%Black%: %K%f8, %P%h4", "y", "wKf6,wTe8,wLa4,sKf8,sBh4"}, // y: mate on the edge
    {"%White%: %K%a7, %R%h1, %B%f3\n\r%Black%: %K%f1, %P%g3", "n", "wKa7,wTh1,wLf3,sKf1,sBg3"}, // n: check, one flight square
    {"%White%: %K%b3, %R%a4, %B%d3\n\r%Black%: %K%a1, %P%e4", "y", "wKb3,wTa4,wLd3,sKa1,sBe4"}, // y: mate in the corner
    {"%White%: %K%c8, %R%a6, %B%b5\n\r%Black%: %K%a8, %P%a7", "n", "wKc8,wTa6,wLb5,sKa8,sBa7"}, // n: stalemate
    {"%White%: %K%e3, %R%a1, %B%g6\n\r%Black%: %K%e1, %P%g3", "y", "wKe3,wTa1,wLg6,sKe1,sBg3"}, // y: mate on the edge
    {"%White%: %K%f7, %R%e8, %B%g6\n\r%Black%: %K%h7, %P%h6", "y", "wKf7,wTe8,wLg6,sKh7,sBh6"}, // y: mate on the edge
    {"%White%: %K%c1, %R%h2, %B%h8\n\r%Black%: %K%a1, %P%e3", "y", "wKc1,wTh2,wLh8,sKa1,sBe3"}, // y: mate in the corner
    {"%White%: %K%c8, %R%f8, %B%c5\n\r%Black%: %K%a8, %P%c7", "n", "wKc8,wTf8,wLc5,sKa8,sBc7"}, // n: the king cannot move but is not in check
    {"%White%: %K%f4, %R%h8, %B%e2\n\r%Black%: %K%h4, %P%f5", "y", "wKf4,wTh8,wLe2,sKh4,sBf5"}, // y: mate on the edge
    {"%White%: %K%h7, %R%c5, %B%f5\n\r%Black%: %K%h5, %P%g4", "n", "wKh7,wTc5,wLf5,sKh5,sBg4"}, // n: a white piece one square off would mate
    {"%White%: %K%h4, %R%g2, %B%h5\n\r%Black%: %K%h6, %P%h7", "n", "wKh4,wTg2,wLh5,sKh6,sBh7"}, // n: stalemate
    {"%White%: %K%e3, %R%f7, %B%d4\n\r%Black%: %K%f1, %P%g2", "n", "wKe3,wTf7,wLd4,sKf1,sBg2"}, // n: a white piece one square off would mate
    {"%White%: %K%a4, %R%a1, %B%e5\n\r%Black%: %K%b2, %P%c2", "y", "wKa4,wTa1,wLe5,sKb2,sBc2"}, // y: mate away from the edge
    {"%White%: %K%h5, %R%d8, %B%h6\n\r%Black%: %K%h7, %P%g7", "n", "wKh5,wTd8,wLh6,sKh7,sBg7"}, // n: the king cannot move but is not in check
    {"%White%: %K%f1, %R%h7, %B%c8\n\r%Black%: %K%h2, %P%e3", "n", "wKf1,wTh7,wLc8,sKh2,sBe3"}, // n: check, one flight square
    {"%White%: %K%b3, %R%f4, %B%b2\n\r%Black%: %K%a1, %P%c3", "n", "wKb3,wTf4,wLb2,sKa1,sBc3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%d4, %R%c1, %B%g3\n\r%Black%: %K%f1, %P%f2", "n", "wKd4,wTc1,wLg3,sKf1,sBf2"}, // n: a white piece one square off would mate
    {"%White%: %K%e3, %R%a1, %B%g3\n\r%Black%: %K%g1, %P%b3", "n", "wKe3,wTa1,wLg3,sKg1,sBb3"}, // n: check, one flight square
    {"%White%: %K%f3, %R%g1, %B%f2\n\r%Black%: %K%f1, %P%f5", "y", "wKf3,wTg1,wLf2,sKf1,sBf5"}, // y: mate on the edge
    {"%White%: %K%c2, %R%e1, %B%h4\n\r%Black%: %K%e2, %P%f3", "y", "wKc2,wTe1,wLh4,sKe2,sBf3"}, // y: mate away from the edge
    {"%White%: %K%b3, %R%a5, %B%d3\n\r%Black%: %K%a1, %P%h4", "y", "wKb3,wTa5,wLd3,sKa1,sBh4"}, // y: mate in the corner
    {"%White%: %K%c2, %R%c5, %B%e3\n\r%Black%: %K%c4, %P%b4", "y", "wKc2,wTc5,wLe3,sKc4,sBb4"}, // y: mate away from the edge
    {"%White%: %K%f8, %R%d8, %B%a5\n\r%Black%: %K%a8, %P%b7", "n", "wKf8,wTd8,wLa5,sKa8,sBb7"}, // n: check, one flight square
    {"%White%: %K%d3, %R%a1, %B%g7\n\r%Black%: %K%d1, %P%b3", "y", "wKd3,wTa1,wLg7,sKd1,sBb3"}, // y: mate on the edge
    {"%White%: %K%g6, %R%g8, %B%d7\n\r%Black%: %K%h8, %P%h6", "n", "wKg6,wTg8,wLd7,sKh8,sBh6"}, // n: check, the king takes the checking piece
    {"%White%: %K%c5, %R%a3, %B%c1\n\r%Black%: %K%c3, %P%c2", "y", "wKc5,wTa3,wLc1,sKc3,sBc2"}, // y: mate away from the edge
    {"%White%: %K%c6, %R%a6, %B%d6\n\r%Black%: %K%a8, %P%h2", "y", "wKc6,wTa6,wLd6,sKa8,sBh2"}, // y: mate in the corner
    {"%White%: %K%c5, %R%a2, %B%d5\n\r%Black%: %K%a5, %P%a7", "y", "wKc5,wTa2,wLd5,sKa5,sBa7"}, // y: mate on the edge
    {"%White%: %K%f5, %R%h8, %B%e5\n\r%Black%: %K%h5, %P%f4", "y", "wKf5,wTh8,wLe5,sKh5,sBf4"}, // y: mate on the edge
    {"%White%: %K%b6, %R%b4, %B%d3\n\r%Black%: %K%a4, %P%h3", "n", "wKb6,wTb4,wLd3,sKa4,sBh3"}, // n: check, the king takes the checking piece
    {"%White%: %K%a6, %R%e8, %B%c5\n\r%Black%: %K%a8, %P%c7", "y", "wKa6,wTe8,wLc5,sKa8,sBc7"}, // y: mate in the corner
    {"%White%: %K%c4, %R%b2, %B%d6\n\r%Black%: %K%a2, %P%g6", "n", "wKc4,wTb2,wLd6,sKa2,sBg6"}, // n: check, the king takes the checking piece
    {"%White%: %K%h4, %R%f6, %B%d4\n\r%Black%: %K%f5, %P%e4", "y", "wKh4,wTf6,wLd4,sKf5,sBe4"}, // y: mate away from the edge
    {"%White%: %K%g6, %R%e3, %B%g5\n\r%Black%: %K%f4, %P%g4", "y", "wKg6,wTe3,wLg5,sKf4,sBg4"}, // y: mate away from the edge
    {"%White%: %K%e2, %R%d3, %B%a2\n\r%Black%: %K%c3, %P%b2", "n", "wKe2,wTd3,wLa2,sKc3,sBb2"}, // n: a white piece one square off would mate
    {"%White%: %K%a3, %R%b4, %B%c4\n\r%Black%: %K%a1, %P%a2", "n", "wKa3,wTb4,wLc4,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%c7, %R%a2, %B%b1\n\r%Black%: %K%a7, %P%b5", "y", "wKc7,wTa2,wLb1,sKa7,sBb5"}, // y: mate on the edge
    {"%White%: %K%h1, %R%d3, %B%e1\n\r%Black%: %K%h3, %P%f4", "n", "wKh1,wTd3,wLe1,sKh3,sBf4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%e6, %R%h2, %B%b1\n\r%Black%: %K%h6, %P%a4", "n", "wKe6,wTh2,wLb1,sKh6,sBa4"}, // n: a white piece one square off would mate
    {"%White%: %K%e1, %R%b4, %B%e3\n\r%Black%: %K%c1, %P%d4", "n", "wKe1,wTb4,wLe3,sKc1,sBd4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%a3, %R%b1, %B%c2\n\r%Black%: %K%a1, %P%b3", "y", "wKa3,wTb1,wLc2,sKa1,sBb3"}, // y: mate in the corner
    {"%White%: %K%c1, %R%e2, %B%b4\n\r%Black%: %K%a2, %P%b3", "n", "wKc1,wTe2,wLb4,sKa2,sBb3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c8, %R%a5, %B%a6\n\r%Black%: %K%a8, %P%a7", "n", "wKc8,wTa5,wLa6,sKa8,sBa7"}, // n: stalemate
    {"%White%: %K%g3, %R%g5, %B%f6\n\r%Black%: %K%h5, %P%h6", "n", "wKg3,wTg5,wLf6,sKh5,sBh6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%d4, %R%b6, %B%e7\n\r%Black%: %K%b4, %P%a4", "n", "wKd4,wTb6,wLe7,sKb4,sBa4"}, // n: check, one flight square
    {"%White%: %K%f3, %R%c1, %B%e2\n\r%Black%: %K%h1, %P%h2", "y", "wKf3,wTc1,wLe2,sKh1,sBh2"}, // y: mate in the corner
    {"%White%: %K%c2, %R%a4, %B%a3\n\r%Black%: %K%a1, %P%a2", "n", "wKc2,wTa4,wLa3,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%e5, %R%c7, %B%e7\n\r%Black%: %K%c8, %P%b6", "n", "wKe5,wTc7,wLe7,sKc8,sBb6"}, // n: check, the king takes the checking piece
    {"%White%: %K%h3, %R%a2, %B%h4\n\r%Black%: %K%h1, %P%h5", "n", "wKh3,wTa2,wLh4,sKh1,sBh5"}, // n: a white piece one square off would mate
    {"%White%: %K%b5, %R%a7, %B%b2\n\r%Black%: %K%a1, %P%a2", "n", "wKb5,wTa7,wLb2,sKa1,sBa2"}, // n: check, the king takes the checking piece
    {"%White%: %K%f1, %R%f4, %B%g3\n\r%Black%: %K%f3, %P%c2", "n", "wKf1,wTf4,wLg3,sKf3,sBc2"}, // n: check, the king takes the checking piece
    {"%White%: %K%f3, %R%a1, %B%d3\n\r%Black%: %K%f1, %P%h3", "y", "wKf3,wTa1,wLd3,sKf1,sBh3"}, // y: mate on the edge
    {"%White%: %K%e6, %R%g4, %B%g7\n\r%Black%: %K%g8, %P%h7", "n", "wKe6,wTg4,wLg7,sKg8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%h3, %R%f5, %B%h5\n\r%Black%: %K%g5, %P%b2", "n", "wKh3,wTf5,wLh5,sKg5,sBb2"}, // n: check, the king takes the checking piece
    {"%White%: %K%d1, %R%d4, %B%b2\n\r%Black%: %K%d3, %P%e4", "n", "wKd1,wTd4,wLb2,sKd3,sBe4"}, // n: check, one flight square
    {"%White%: %K%c6, %R%g8, %B%d2\n\r%Black%: %K%b8, %P%c7", "n", "wKc6,wTg8,wLd2,sKb8,sBc7"}, // n: check, one flight square
    {"%White%: %K%h4, %R%e2, %B%g4\n\r%Black%: %K%f4, %P%b3", "n", "wKh4,wTe2,wLg4,sKf4,sBb3"}, // n: the king cannot move but is not in check
    {"%White%: %K%g6, %R%e8, %B%h6\n\r%Black%: %K%g8, %P%e3", "y", "wKg6,wTe8,wLh6,sKg8,sBe3"}, // y: mate on the edge
    {"%White%: %K%c3, %R%a8, %B%b6\n\r%Black%: %K%a3, %P%a2", "y", "wKc3,wTa8,wLb6,sKa3,sBa2"}, // y: mate on the edge
    {"%White%: %K%b5, %R%f7, %B%c4\n\r%Black%: %K%e6, %P%d6", "n", "wKb5,wTf7,wLc4,sKe6,sBd6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f8, %R%h5, %B%g8\n\r%Black%: %K%h8, %P%f6", "y", "wKf8,wTh5,wLg8,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%g8, %R%a6, %B%g4\n\r%Black%: %K%g6, %P%g5", "y", "wKg8,wTa6,wLg4,sKg6,sBg5"}, // y: mate away from the edge
    {"%White%: %K%d6, %R%c8, %B%h5\n\r%Black%: %K%e8, %P%f7", "y", "wKd6,wTc8,wLh5,sKe8,sBf7"}, // y: mate on the edge
    {"%White%: %K%c3, %R%h1, %B%f2\n\r%Black%: %K%c1, %P%c5", "y", "wKc3,wTh1,wLf2,sKc1,sBc5"}, // y: mate on the edge
    {"%White%: %K%c7, %R%a4, %B%a6\n\r%Black%: %K%a8, %P%b6", "n", "wKc7,wTa4,wLa6,sKa8,sBb6"}, // n: a white piece one square off would mate
    {"%White%: %K%b6, %R%f8, %B%h2\n\r%Black%: %K%a8, %P%a6", "y", "wKb6,wTf8,wLh2,sKa8,sBa6"}, // y: mate in the corner
    {"%White%: %K%e5, %R%c8, %B%e6\n\r%Black%: %K%d7, %P%e7", "y", "wKe5,wTc8,wLe6,sKd7,sBe7"}, // y: mate away from the edge
    {"%White%: %K%c8, %R%a6, %B%c4\n\r%Black%: %K%b6, %P%c5", "y", "wKc8,wTa6,wLc4,sKb6,sBc5"}, // y: mate away from the edge
    {"%White%: %K%b4, %R%h2, %B%d3\n\r%Black%: %K%a2, %P%b3", "n", "wKb4,wTh2,wLd3,sKa2,sBb3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%g7, %R%a8, %B%e6\n\r%Black%: %K%e8, %P%e7", "y", "wKg7,wTa8,wLe6,sKe8,sBe7"}, // y: mate on the edge
    {"%White%: %K%h6, %R%f8, %B%f4\n\r%Black%: %K%h8, %P%f6", "y", "wKh6,wTf8,wLf4,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%e3, %R%a1, %B%b6\n\r%Black%: %K%g1, %P%g2", "n", "wKe3,wTa1,wLb6,sKg1,sBg2"}, // n: check, one flight square
    {"%White%: %K%d2, %R%a7, %B%c4\n\r%Black%: %K%a1, %P%b3", "n", "wKd2,wTa7,wLc4,sKa1,sBb3"}, // n: a white piece one square off would mate
    {"%White%: %K%c8, %R%b6, %B%e3\n\r%Black%: %K%c6, %P%d5", "y", "wKc8,wTb6,wLe3,sKc6,sBd5"}, // y: mate away from the edge
    {"%White%: %K%c7, %R%b4, %B%d6\n\r%Black%: %K%a8, %P%b6", "n", "wKc7,wTb4,wLd6,sKa8,sBb6"}, // n: a white piece one square off would mate
    {"%White%: %K%h6, %R%e8, %B%d4\n\r%Black%: %K%g8, %P%f7", "y", "wKh6,wTe8,wLd4,sKg8,sBf7"}, // y: mate on the edge
    {"%White%: %K%a6, %R%d8, %B%b6\n\r%Black%: %K%c8, %P%c6", "y", "wKa6,wTd8,wLb6,sKc8,sBc6"}, // y: mate on the edge
    {"%White%: %K%d3, %R%b1, %B%e3\n\r%Black%: %K%d1, %P%b3", "y", "wKd3,wTb1,wLe3,sKd1,sBb3"}, // y: mate on the edge
    {"%White%: %K%f6, %R%f8, %B%e5\n\r%Black%: %K%d8, %P%d7", "y", "wKf6,wTf8,wLe5,sKd8,sBd7"}, // y: mate on the edge
    {"%White%: %K%b2, %R%h1, %B%e3\n\r%Black%: %K%h3, %P%g3", "n", "wKb2,wTh1,wLe3,sKh3,sBg3"}, // n: a white piece one square off would mate
    {"%White%: %K%f7, %R%h5, %B%e2\n\r%Black%: %K%g5, %P%f4", "y", "wKf7,wTh5,wLe2,sKg5,sBf4"}, // y: mate away from the edge
    {"%White%: %K%e2, %R%h2, %B%d6\n\r%Black%: %K%g3, %P%g4", "y", "wKe2,wTh2,wLd6,sKg3,sBg4"}, // y: mate away from the edge
    {"%White%: %K%c4, %R%a7, %B%d6\n\r%Black%: %K%a4, %P%a5", "n", "wKc4,wTa7,wLd6,sKa4,sBa5"}, // n: stalemate
    {"%White%: %K%b7, %R%d5, %B%b5\n\r%Black%: %K%d8, %P%e6", "n", "wKb7,wTd5,wLb5,sKd8,sBe6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%g2, %R%e4, %B%g6\n\r%Black%: %K%g4, %P%g5", "y", "wKg2,wTe4,wLg6,sKg4,sBg5"}, // y: mate away from the edge
    {"%White%: %K%c3, %R%g1, %B%f3\n\r%Black%: %K%c1, %P%e3", "y", "wKc3,wTg1,wLf3,sKc1,sBe3"}, // y: mate on the edge
    {"%White%: %K%e6, %R%f7, %B%h8\n\r%Black%: %K%e8, %P%g6", "n", "wKe6,wTf7,wLh8,sKe8,sBg6"}, // n: a white piece one square off would mate
    {"%White%: %K%g6, %R%e8, %B%g7\n\r%Black%: %K%h8, %P%f6", "y", "wKg6,wTe8,wLg7,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%b4, %R%a1, %B%a3\n\r%Black%: %K%a2, %P%e4", "n", "wKb4,wTa1,wLa3,sKa2,sBe4"}, // n: check, the king takes the checking piece
    {"%White%: %K%c5, %R%a8, %B%d5\n\r%Black%: %K%a4, %P%c3", "y", "wKc5,wTa8,wLd5,sKa4,sBc3"}, // y: mate on the edge
    {"%White%: %K%c2, %R%b4, %B%d2\n\r%Black%: %K%a1, %P%c3", "n", "wKc2,wTb4,wLd2,sKa1,sBc3"}, // n: a white piece one square off would mate
    {"%White%: %K%f5, %R%h8, %B%e6\n\r%Black%: %K%h5, %P%f3", "y", "wKf5,wTh8,wLe6,sKh5,sBf3"}, // y: mate on the edge
    {"%White%: %K%c3, %R%f1, %B%e1\n\r%Black%: %K%c1, %P%a3", "n", "wKc3,wTf1,wLe1,sKc1,sBa3"}, // n: a white piece one square off would mate
    {"%White%: %K%e6, %R%g8, %B%f5\n\r%Black%: %K%g7, %P%f6", "n", "wKe6,wTg8,wLf5,sKg7,sBf6"}, // n: check, the king takes the checking piece
    {"%White%: %K%f6, %R%a7, %B%f4\n\r%Black%: %K%h6, %P%h5", "y", "wKf6,wTa7,wLf4,sKh6,sBh5"}, // y: mate on the edge
    {"%White%: %K%f3, %R%h7, %B%e3\n\r%Black%: %K%h2, %P%f4", "y", "wKf3,wTh7,wLe3,sKh2,sBf4"}, // y: mate on the edge
    {"%White%: %K%g6, %R%b8, %B%c6\n\r%Black%: %K%h8, %P%f6", "y", "wKg6,wTb8,wLc6,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%c2, %R%a3, %B%c1\n\r%Black%: %K%a2, %P%c4", "y", "wKc2,wTa3,wLc1,sKa2,sBc4"}, // y: mate on the edge
    {"%White%: %K%c1, %R%e3, %B%c3\n\r%Black%: %K%a1, %P%b3", "n", "wKc1,wTe3,wLc3,sKa1,sBb3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c1, %R%b6, %B%d1\n\r%Black%: %K%a1, %P%f3", "n", "wKc1,wTb6,wLd1,sKa1,sBf3"}, // n: a white piece one square off would mate
    {"%White%: %K%f5, %R%h2, %B%h1\n\r%Black%: %K%h5, %P%g3", "n", "wKf5,wTh2,wLh1,sKh5,sBg3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f4, %R%h6, %B%g5\n\r%Black%: %K%h5, %P%h3", "y", "wKf4,wTh6,wLg5,sKh5,sBh3"}, // y: mate on the edge
    {"%White%: %K%h4, %R%h8, %B%f7\n\r%Black%: %K%h6, %P%c2", "n", "wKh4,wTh8,wLf7,sKh6,sBc2"}, // n: check, one flight square
    {"%White%: %K%f5, %R%h1, %B%g4\n\r%Black%: %K%h5, %P%e3", "y", "wKf5,wTh1,wLg4,sKh5,sBe3"}, // y: mate on the edge
    {"%White%: %K%f7, %R%h6, %B%g6\n\r%Black%: %K%h8, %P%b7", "y", "wKf7,wTh6,wLg6,sKh8,sBb7"}, // y: mate in the corner
    {"%White%: %K%f8, %R%h5, %B%e7\n\r%Black%: %K%h8, %P%f7", "y", "wKf8,wTh5,wLe7,sKh8,sBf7"}, // y: mate in the corner
    {"%White%: %K%c7, %R%e5, %B%g7\n\r%Black%: %K%e7, %P%f7", "y", "wKc7,wTe5,wLg7,sKe7,sBf7"}, // y: mate away from the edge
    {"%White%: %K%e5, %R%c2, %B%b5\n\r%Black%: %K%e3, %P%f3", "n", "wKe5,wTc2,wLb5,sKe3,sBf3"}, // n: the king cannot move but is not in check
    {"%White%: %K%c7, %R%a5, %B%b6\n\r%Black%: %K%a8, %P%a6", "n", "wKc7,wTa5,wLb6,sKa8,sBa6"}, // n: stalemate
    {"%White%: %K%b6, %R%c3, %B%a7\n\r%Black%: %K%a8, %P%b7", "n", "wKb6,wTc3,wLa7,sKa8,sBb7"}, // n: stalemate
    {"%White%: %K%f5, %R%f8, %B%d6\n\r%Black%: %K%f7, %P%g7", "y", "wKf5,wTf8,wLd6,sKf7,sBg7"}, // y: mate away from the edge
    {"%White%: %K%a3, %R%c5, %B%d4\n\r%Black%: %K%b1, %P%d2", "n", "wKa3,wTc5,wLd4,sKb1,sBd2"}, // n: the king cannot move but is not in check
    {"%White%: %K%a6, %R%g8, %B%b7\n\r%Black%: %K%a8, %P%d7", "y", "wKa6,wTg8,wLb7,sKa8,sBd7"}, // y: mate in the corner
    {"%White%: %K%d5, %R%b3, %B%c7\n\r%Black%: %K%b5, %P%a4", "n", "wKd5,wTb3,wLc7,sKb5,sBa4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%d3, %R%g1, %B%c2\n\r%Black%: %K%c1, %P%b3", "n", "wKd3,wTg1,wLc2,sKc1,sBb3"}, // n: check, one flight square
    {"%White%: %K%b4, %R%c6, %B%a8\n\r%Black%: %K%a6, %P%a7", "y", "wKb4,wTc6,wLa8,sKa6,sBa7"}, // y: mate on the edge
    {"%White%: %K%a3, %R%g1, %B%d2\n\r%Black%: %K%a1, %P%b3", "y", "wKa3,wTg1,wLd2,sKa1,sBb3"}, // y: mate in the corner
    {"%White%: %K%b5, %R%b8, %B%d6\n\r%Black%: %K%b7, %P%d3", "n", "wKb5,wTb8,wLd6,sKb7,sBd3"}, // n: check, one flight square
    {"%White%: %K%d3, %R%a1, %B%e3\n\r%Black%: %K%d1, %P%f3", "y", "wKd3,wTa1,wLe3,sKd1,sBf3"}, // y: mate on the edge
};

const TExBankEntry MateRookKnightPawn[128] = {
    {"%White%: %K%f6, %R%h5, %N%c8\n\r%Black%: %K%h8, %P%g6", "n", "wKf6,wTh5,wSc8,sKh8,sBg6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c2, %R%b2, %N%c4\n\r%Black%: %K%a1, %P%a3", "n", "wKc2,wTb2,wSc4,sKa1,sBa3"}, // n: the king cannot move but is not in check
    {"%White%: %K%f4, %R%d6, %N%f5\n\r%Black%: %K%f6, %P%f7", "y", "wKf4,wTd6,wSf5,sKf6,sBf7"}, // y: mate away from the edge
    {"%White%: %K%c6, %R%g8, %N%b5\n\r%Black%: %K%a8, %P%a7", "y", "wKc6,wTg8,wSb5,sKa8,sBa7"}, // y: mate in the corner
    {"%White%: %K%b5, %R%d7, %N%g3\n\r%Black%: %K%d6, %P%e6", "n", "wKb5,wTd7,wSg3,sKd6,sBe6"}, // n: check, the king takes the checking piece
    {"%White%: %K%b3, %R%d5, %N%c7\n\r%Black%: %K%a5, %P%a3", "n", "wKb3,wTd5,wSc7,sKa5,sBa3"}, // n: check, one flight square
    {"%White%: %K%c7, %R%a2, %N%b3\n\r%Black%: %K%a6, %P%b5", "y", "wKc7,wTa2,wSb3,sKa6,sBb5"}, // y: mate on the edge
    {"%White%: %K%a3, %R%h1, %N%b1\n\r%Black%: %K%a1, %P%b2", "n", "wKa3,wTh1,wSb1,sKa1,sBb2"}, // n: stalemate
    {"%White%: %K%a6, %R%d8, %N%b6\n\r%Black%: %K%a8, %P%g7", "y", "wKa6,wTd8,wSb6,sKa8,sBg7"}, // y: mate in the corner
    {"%White%: %K%f4, %R%h7, %N%h2\n\r%Black%: %K%h4, %P%g3", "y", "wKf4,wTh7,wSh2,sKh4,sBg3"}, // y: mate on the edge
    {"%White%: %K%h2, %R%g1, %N%g4\n\r%Black%: %K%f2, %P%e2", "n", "wKh2,wTg1,wSg4,sKf2,sBe2"}, // n: check, one flight square
    {"%White%: %K%f4, %R%h2, %N%e3\n\r%Black%: %K%h4, %P%f5", "y", "wKf4,wTh2,wSe3,sKh4,sBf5"}, // y: mate on the edge
    {"%White%: %K%a3, %R%g5, %N%d2\n\r%Black%: %K%a1, %P%c3", "n", "wKa3,wTg5,wSd2,sKa1,sBc3"}, // n: the king cannot move but is not in check
    {"%White%: %K%f8, %R%b3, %N%e7\n\r%Black%: %K%h8, %P%h7", "n", "wKf8,wTb3,wSe7,sKh8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%c3, %R%b2, %N%f5\n\r%Black%: %K%a2, %P%a3", "n", "wKc3,wTb2,wSf5,sKa2,sBa3"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c7, %R%a6, %N%c2\n\r%Black%: %K%a5, %P%a7", "n", "wKc7,wTa6,wSc2,sKa5,sBa7"}, // n: check, the king takes the checking piece
    {"%White%: %K%e3, %R%h1, %N%g8\n\r%Black%: %K%d1, %P%b3", "n", "wKe3,wTh1,wSg8,sKd1,sBb3"}, // n: check, one flight square
    {"%White%: %K%a5, %R%h3, %N%a4\n\r%Black%: %K%a3, %P%a2", "y", "wKa5,wTh3,wSa4,sKa3,sBa2"}, // y: mate on the edge
    {"%White%: %K%c3, %R%b5, %N%d2\n\r%Black%: %K%a1, %P%a2", "n", "wKc3,wTb5,wSd2,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%b1, %R%b3, %N%g4\n\r%Black%: %K%a3, %P%a4", "n", "wKb1,wTb3,wSg4,sKa3,sBa4"}, // n: check, the king takes the checking piece
    {"%White%: %K%b1, %R%g3, %N%c5\n\r%Black%: %K%b3, %P%b4", "n", "wKb1,wTg3,wSc5,sKb3,sBb4"}, // n: check, one flight square
    {"%White%: %K%f1, %R%f2, %N%h2\n\r%Black%: %K%h1, %P%h3", "n", "wKf1,wTf2,wSh2,sKh1,sBh3"}, // n: stalemate
    {"%White%: %K%g3, %R%c1, %N%e3\n\r%Black%: %K%f1, %P%e2", "y", "wKg3,wTc1,wSe3,sKf1,sBe2"}, // y: mate on the edge
    {"%White%: %K%g8, %R%a8, %N%f8\n\r%Black%: %K%e8, %P%e7", "y", "wKg8,wTa8,wSf8,sKe8,sBe7"}, // y: mate on the edge
    {"%White%: %K%c1, %R%b2, %N%c2\n\r%Black%: %K%b3, %P%c4", "n", "wKc1,wTb2,wSc2,sKb3,sBc4"}, // n: a white piece one square off would mate
    {"%White%: %K%c5, %R%e8, %N%h5\n\r%Black%: %K%e5, %P%f5", "y", "wKc5,wTe8,wSh5,sKe5,sBf5"}, // y: mate away from the edge
    {"%White%: %K%f8, %R%h3, %N%g8\n\r%Black%: %K%h8, %P%h7", "n", "wKf8,wTh3,wSg8,sKh8,sBh7"}, // n: the king cannot move but is not in check
    {"%White%: %K%e1, %R%g3, %N%e6\n\r%Black%: %K%e3, %P%e4", "y", "wKe1,wTg3,wSe6,sKe3,sBe4"}, // y: mate away from the edge
    {"%White%: %K%c3, %R%a4, %N%d2\n\r%Black%: %K%a2, %P%c4", "y", "wKc3,wTa4,wSd2,sKa2,sBc4"}, // y: mate on the edge
    {"%White%: %K%e6, %R%c4, %N%g2\n\r%Black%: %K%d4, %P%f2", "n", "wKe6,wTc4,wSg2,sKd4,sBf2"}, // n: check, the king takes the checking piece
    {"%White%: %K%c3, %R%a7, %N%d6\n\r%Black%: %K%a4, %P%c2", "y", "wKc3,wTa7,wSd6,sKa4,sBc2"}, // y: mate on the edge
    {"%White%: %K%f1, %R%h8, %N%g3\n\r%Black%: %K%h1, %P%f3", "y", "wKf1,wTh8,wSg3,sKh1,sBf3"}, // y: mate in the corner
    {"%White%: %K%d4, %R%f7, %N%f8\n\r%Black%: %K%d6, %P%c7", "n", "wKd4,wTf7,wSf8,sKd6,sBc7"}, // n: a white piece one square off would mate
    {"%White%: %K%c7, %R%a4, %N%b8\n\r%Black%: %K%a8, %P%b7", "y", "wKc7,wTa4,wSb8,sKa8,sBb7"}, // y: mate in the corner
    {"%White%: %K%d2, %R%b4, %N%c2\n\r%Black%: %K%a5, %P%a6", "n", "wKd2,wTb4,wSc2,sKa5,sBa6"}, // n: stalemate
    {"%White%: %K%f3, %R%f1, %N%g4\n\r%Black%: %K%h1, %P%h2", "y", "wKf3,wTf1,wSg4,sKh1,sBh2"}, // y: mate in the corner
    {"%White%: %K%c5, %R%a3, %N%b7\n\r%Black%: %K%a6, %P%c6", "n", "wKc5,wTa3,wSb7,sKa6,sBc6"}, // n: check, the king takes the checking piece
    {"%White%: %K%h6, %R%b8, %N%b3\n\r%Black%: %K%g8, %P%c3", "n", "wKh6,wTb8,wSb3,sKg8,sBc3"}, // n: check, one flight square
    {"%White%: %K%f4, %R%h1, %N%e5\n\r%Black%: %K%h5, %P%g6", "y", "wKf4,wTh1,wSe5,sKh5,sBg6"}, // y: mate on the edge
    {"%White%: %K%f3, %R%g8, %N%f5\n\r%Black%: %K%h5, %P%f7", "n", "wKf3,wTg8,wSf5,sKh5,sBf7"}, // n: the king cannot move but is not in check
    {"%White%: %K%b7, %R%g5, %N%b6\n\r%Black%: %K%b5, %P%b4", "y", "wKb7,wTg5,wSb6,sKb5,sBb4"}, // y: mate away from the edge
    {"%White%: %K%f3, %R%b3, %N%g3\n\r%Black%: %K%g1, %P%h2", "n", "wKf3,wTb3,wSg3,sKg1,sBh2"}, // n: the king cannot move but is not in check
    {"%White%: %K%d1, %R%e1, %N%h3\n\r%Black%: %K%f1, %P%g2", "y", "wKd1,wTe1,wSh3,sKf1,sBg2"}, // y: mate on the edge
    {"%White%: %K%c7, %R%a4, %N%b6\n\r%Black%: %K%a8, %P%a7", "y", "wKc7,wTa4,wSb6,sKa8,sBa7"}, // y: mate in the corner
    {"%White%: %K%e2, %R%h1, %N%a3\n\r%Black%: %K%c1, %P%e7", "n", "wKe2,wTh1,wSa3,sKc1,sBe7"}, // n: check, one flight square
    {"%White%: %K%b4, %R%a5, %N%g4\n\r%Black%: %K%a6, %P%b6", "n", "wKb4,wTa5,wSg4,sKa6,sBb6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f4, %R%d6, %N%e4\n\r%Black%: %K%d4, %P%c4", "y", "wKf4,wTd6,wSe4,sKd4,sBc4"}, // y: mate away from the edge
    {"%White%: %K%a2, %R%a7, %N%c5\n\r%Black%: %K%a8, %P%d6", "n", "wKa2,wTa7,wSc5,sKa8,sBd6"}, // n: check, the king takes the checking piece
    {"%White%: %K%e4, %R%h4, %N%f3\n\r%Black%: %K%g4, %P%g3", "y", "wKe4,wTh4,wSf3,sKg4,sBg3"}, // y: mate away from the edge
    {"%White%: %K%a6, %R%g8, %N%b5\n\r%Black%: %K%b8, %P%a7", "y", "wKa6,wTg8,wSb5,sKb8,sBa7"}, // y: mate on the edge
    {"%White%: %K%f4, %R%h4, %N%f3\n\r%Black%: %K%h3, %P%d7", "n", "wKf4,wTh4,wSf3,sKh3,sBd7"}, // n: check, one flight square
    {"%White%: %K%c5, %R%a7, %N%c8\n\r%Black%: %K%a6, %P%c2", "y", "wKc5,wTa7,wSc8,sKa6,sBc2"}, // y: mate on the edge
    {"%White%: %K%b7, %R%d8, %N%c6\n\r%Black%: %K%d7, %P%e6", "y", "wKb7,wTd8,wSc6,sKd7,sBe6"}, // y: mate away from the edge
    {"%White%: %K%f1, %R%h4, %N%g2\n\r%Black%: %K%h3, %P%g5", "n", "wKf1,wTh4,wSg2,sKh3,sBg5"}, // n: check, the pawn blocks or takes
    {"%White%: %K%f6, %R%a8, %N%a6\n\r%Black%: %K%e8, %P%d7", "y", "wKf6,wTa8,wSa6,sKe8,sBd7"}, // y: mate on the edge
    {"%White%: %K%b3, %R%g1, %N%e2\n\r%Black%: %K%a1, %P%a3", "y", "wKb3,wTg1,wSe2,sKa1,sBa3"}, // y: mate in the corner
    {"%White%: %K%d1, %R%f6, %N%h3\n\r%Black%: %K%f1, %P%c5", "n", "wKd1,wTf6,wSh3,sKf1,sBc5"}, // n: check, one flight square
    {"%White%: %K%f2, %R%h7, %N%e3\n\r%Black%: %K%h3, %P%f3", "y", "wKf2,wTh7,wSe3,sKh3,sBf3"}, // y: mate on the edge
    {"%White%: %K%c8, %R%a5, %N%c7\n\r%Black%: %K%a7, %P%b6", "n", "wKc8,wTa5,wSc7,sKa7,sBb6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%b1, %R%e3, %N%d6\n\r%Black%: %K%a3, %P%b4", "n", "wKb1,wTe3,wSd6,sKa3,sBb4"}, // n: check, the pawn blocks or takes
    {"%White%: %K%d3, %R%e7, %N%a2\n\r%Black%: %K%d1, %P%c2", "n", "wKd3,wTe7,wSa2,sKd1,sBc2"}, // n: the king cannot move but is not in check
    {"%White%: %K%b4, %R%d6, %N%b5\n\r%Black%: %K%c6, %P%b7", "y", "wKb4,wTd6,wSb5,sKc6,sBb7"}, // y: mate away from the edge
    {"%White%: %K%a5, %R%a6, %N%f4\n\r%Black%: %K%a7, %P%b7", "n", "wKa5,wTa6,wSf4,sKa7,sBb7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c6, %R%e4, %N%d6\n\r%Black%: %K%e6, %P%c5", "n", "wKc6,wTe4,wSd6,sKe6,sBc5"}, // n: check, one flight square
    {"%White%: %K%b4, %R%a8, %N%c3\n\r%Black%: %K%a6, %P%b7", "n", "wKb4,wTa8,wSc3,sKa6,sBb7"}, // n: check, one flight square
    {"%White%: %K%f2, %R%g3, %N%a3\n\r%Black%: %K%h2, %P%f3", "n", "wKf2,wTg3,wSa3,sKh2,sBf3"}, // n: a white piece one square off would mate
    {"%White%: %K%c8, %R%a3, %N%a6\n\r%Black%: %K%a8, %P%f6", "n", "wKc8,wTa3,wSa6,sKa8,sBf6"}, // n: a white piece one square off would mate
    {"%White%: %K%d5, %R%a5, %N%c4\n\r%Black%: %K%b5, %P%b4", "y", "wKd5,wTa5,wSc4,sKb5,sBb4"}, // y: mate away from the edge
    {"%White%: %K%f8, %R%h4, %N%f6\n\r%Black%: %K%h8, %P%g6", "y", "wKf8,wTh4,wSf6,sKh8,sBg6"}, // y: mate in the corner
    {"%White%: %K%g3, %R%b1, %N%d2\n\r%Black%: %K%g1, %P%f3", "y", "wKg3,wTb1,wSd2,sKg1,sBf3"}, // y: mate on the edge
    {"%White%: %K%c5, %R%c8, %N%f6\n\r%Black%: %K%c7, %P%b7", "n", "wKc5,wTc8,wSf6,sKc7,sBb7"}, // n: check, the king takes the checking piece
    {"%White%: %K%e6, %R%c8, %N%d6\n\r%Black%: %K%c7, %P%b6", "y", "wKe6,wTc8,wSd6,sKc7,sBb6"}, // y: mate away from the edge
    {"%White%: %K%f6, %R%h4, %N%f3\n\r%Black%: %K%h6, %P%f5", "y", "wKf6,wTh4,wSf3,sKh6,sBf5"}, // y: mate on the edge
    {"%White%: %K%b3, %R%g2, %N%d4\n\r%Black%: %K%a1, %P%h3", "n", "wKb3,wTg2,wSd4,sKa1,sBh3"}, // n: a white piece one square off would mate
    {"%White%: %K%h6, %R%e8, %N%d6\n\r%Black%: %K%g8, %P%f6", "y", "wKh6,wTe8,wSd6,sKg8,sBf6"}, // y: mate on the edge
    {"%White%: %K%a7, %R%h2, %N%e5\n\r%Black%: %K%h5, %P%g5", "y", "wKa7,wTh2,wSe5,sKh5,sBg5"}, // y: mate on the edge
    {"%White%: %K%c7, %R%e6, %N%c5\n\r%Black%: %K%e7, %P%f7", "n", "wKc7,wTe6,wSc5,sKe7,sBf7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%e3, %R%g2, %N%f3\n\r%Black%: %K%f1, %P%d3", "n", "wKe3,wTg2,wSf3,sKf1,sBd3"}, // n: a white piece one square off would mate
    {"%White%: %K%c1, %R%a8, %N%b5\n\r%Black%: %K%a1, %P%c3", "y", "wKc1,wTa8,wSb5,sKa1,sBc3"}, // y: mate in the corner
    {"%White%: %K%c5, %R%b3, %N%d2\n\r%Black%: %K%a5, %P%h3", "n", "wKc5,wTb3,wSd2,sKa5,sBh3"}, // n: a white piece one square off would mate
    {"%White%: %K%a6, %R%e8, %N%h3\n\r%Black%: %K%a8, %P%c6", "y", "wKa6,wTe8,wSh3,sKa8,sBc6"}, // y: mate in the corner
    {"%White%: %K%a3, %R%a7, %N%d2\n\r%Black%: %K%a1, %P%a2", "n", "wKa3,wTa7,wSd2,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%e2, %R%c4, %N%e3\n\r%Black%: %K%d4, %P%e5", "y", "wKe2,wTc4,wSe3,sKd4,sBe5"}, // y: mate away from the edge
    {"%White%: %K%a5, %R%g8, %N%f5\n\r%Black%: %K%f8, %P%b2", "n", "wKa5,wTg8,wSf5,sKf8,sBb2"}, // n: check, the king takes the checking piece
    {"%White%: %K%c6, %R%b6, %N%h3\n\r%Black%: %K%a5, %P%b4", "n", "wKc6,wTb6,wSh3,sKa5,sBb4"}, // n: a white piece one square off would mate
    {"%White%: %K%g6, %R%h2, %N%e7\n\r%Black%: %K%h8, %P%f6", "y", "wKg6,wTh2,wSe7,sKh8,sBf6"}, // y: mate in the corner
    {"%White%: %K%f3, %R%h8, %N%e5\n\r%Black%: %K%h3, %P%g3", "y", "wKf3,wTh8,wSe5,sKh3,sBg3"}, // y: mate on the edge
    {"%White%: %K%a5, %R%c7, %N%b5\n\r%Black%: %K%c5, %P%d5", "y", "wKa5,wTc7,wSb5,sKc5,sBd5"}, // y: mate away from the edge
    {"%White%: %K%c4, %R%a1, %N%d7\n\r%Black%: %K%a4, %P%c5", "y", "wKc4,wTa1,wSd7,sKa4,sBc5"}, // y: mate on the edge
    {"%White%: %K%b8, %R%e6, %N%b6\n\r%Black%: %K%a6, %P%b5", "n", "wKb8,wTe6,wSb6,sKa6,sBb5"}, // n: a white piece one square off would mate
    {"%White%: %K%c7, %R%a5, %N%e7\n\r%Black%: %K%a8, %P%c2", "y", "wKc7,wTa5,wSe7,sKa8,sBc2"}, // y: mate in the corner
    {"%White%: %K%g6, %R%b8, %N%h5\n\r%Black%: %K%g8, %P%f6", "y", "wKg6,wTb8,wSh5,sKg8,sBf6"}, // y: mate on the edge
    {"%White%: %K%h7, %R%f5, %N%c7\n\r%Black%: %K%f8, %P%g6", "n", "wKh7,wTf5,wSc7,sKf8,sBg6"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c7, %R%e4, %N%d7\n\r%Black%: %K%e7, %P%f7", "y", "wKc7,wTe4,wSd7,sKe7,sBf7"}, // y: mate away from the edge
    {"%White%: %K%h6, %R%d8, %N%b3\n\r%Black%: %K%h8, %P%e3", "y", "wKh6,wTd8,wSb3,sKh8,sBe3"}, // y: mate in the corner
    {"%White%: %K%g3, %R%e1, %N%a2\n\r%Black%: %K%h1, %P%h3", "y", "wKg3,wTe1,wSa2,sKh1,sBh3"}, // y: mate in the corner
    {"%White%: %K%f2, %R%d6, %N%b4\n\r%Black%: %K%d1, %P%e7", "n", "wKf2,wTd6,wSb4,sKd1,sBe7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%c7, %R%a4, %N%a3\n\r%Black%: %K%a6, %P%b7", "y", "wKc7,wTa4,wSa3,sKa6,sBb7"}, // y: mate on the edge
    {"%White%: %K%b3, %R%g1, %N%e4\n\r%Black%: %K%b1, %P%d3", "y", "wKb3,wTg1,wSe4,sKb1,sBd3"}, // y: mate on the edge
    {"%White%: %K%c3, %R%g5, %N%a3\n\r%Black%: %K%a1, %P%a2", "n", "wKc3,wTg5,wSa3,sKa1,sBa2"}, // n: stalemate
    {"%White%: %K%f4, %R%g3, %N%e2\n\r%Black%: %K%h3, %P%f2", "n", "wKf4,wTg3,wSe2,sKh3,sBf2"}, // n: a white piece one square off would mate
    {"%White%: %K%f2, %R%h5, %N%e4\n\r%Black%: %K%h1, %P%h7", "y", "wKf2,wTh5,wSe4,sKh1,sBh7"}, // y: mate in the corner
    {"%White%: %K%c3, %R%d4, %N%h4\n\r%Black%: %K%e4, %P%e5", "n", "wKc3,wTd4,wSh4,sKe4,sBe5"}, // n: check, the pawn blocks or takes
    {"%White%: %K%h6, %R%f4, %N%g4\n\r%Black%: %K%h4, %P%g3", "n", "wKh6,wTf4,wSg4,sKh4,sBg3"}, // n: a white piece one square off would mate
    {"%White%: %K%f7, %R%c7, %N%h6\n\r%Black%: %K%h8, %P%h7", "n", "wKf7,wTc7,wSh6,sKh8,sBh7"}, // n: stalemate
    {"%White%: %K%g5, %R%f3, %N%a3\n\r%Black%: %K%g3, %P%h2", "n", "wKg5,wTf3,wSa3,sKg3,sBh2"}, // n: check, the king takes the checking piece
    {"%White%: %K%e6, %R%h7, %N%f6\n\r%Black%: %K%g7, %P%h6", "n", "wKe6,wTh7,wSf6,sKg7,sBh6"}, // n: a white piece one square off would mate
    {"%White%: %K%e2, %R%a4, %N%e7\n\r%Black%: %K%e4, %P%e5", "y", "wKe2,wTa4,wSe7,sKe4,sBe5"}, // y: mate away from the edge
    {"%White%: %K%b8, %R%d6, %N%c6\n\r%Black%: %K%d7, %P%b7", "n", "wKb8,wTd6,wSc6,sKd7,sBb7"}, // n: check, the king takes the checking piece
    {"%White%: %K%c7, %R%a2, %N%h5\n\r%Black%: %K%a7, %P%b7", "y", "wKc7,wTa2,wSh5,sKa7,sBb7"}, // y: mate on the edge
    {"%White%: %K%c1, %R%a8, %N%b2\n\r%Black%: %K%a1, %P%b3", "y", "wKc1,wTa8,wSb2,sKa1,sBb3"}, // y: mate in the corner
    {"%White%: %K%e3, %R%g1, %N%e4\n\r%Black%: %K%e1, %P%f3", "y", "wKe3,wTg1,wSe4,sKe1,sBf3"}, // y: mate on the edge
    {"%White%: %K%c6, %R%a2, %N%d7\n\r%Black%: %K%a8, %P%c3", "y", "wKc6,wTa2,wSd7,sKa8,sBc3"}, // y: mate in the corner
    {"%White%: %K%d3, %R%f7, %N%e3\n\r%Black%: %K%f3, %P%g3", "y", "wKd3,wTf7,wSe3,sKf3,sBg3"}, // y: mate away from the edge
    {"%White%: %K%f1, %R%h4, %N%f4\n\r%Black%: %K%h1, %P%h2", "n", "wKf1,wTh4,wSf4,sKh1,sBh2"}, // n: stalemate
    {"%White%: %K%h6, %R%h1, %N%g6\n\r%Black%: %K%h8, %P%h7", "n", "wKh6,wTh1,wSg6,sKh8,sBh7"}, // n: check, the pawn blocks or takes
    {"%White%: %K%b3, %R%d1, %N%e3\n\r%Black%: %K%b1, %P%h2", "y", "wKb3,wTd1,wSe3,sKb1,sBh2"}, // y: mate on the edge
    {"%White%: %K%e2, %R%h5, %N%h6\n\r%Black%: %K%h3, %P%f2", "n", "wKe2,wTh5,wSh6,sKh3,sBf2"}, // n: a white piece one square off would mate
    {"%White%: %K%g6, %R%a8, %N%d7\n\r%Black%: %K%g8, %P%h6", "y", "wKg6,wTa8,wSd7,sKg8,sBh6"}, // y: mate on the edge
    {"%White%: %K%g7, %R%d5, %N%h6\n\r%Black%: %K%g5, %P%g4", "n", "wKg7,wTd5,wSh6,sKg5,sBg4"}, // n: a white piece one square off would mate
    {"%White%: %K%c6, %R%a1, %N%d5\n\r%Black%: %K%a8, %P%b6", "n", "wKc6,wTa1,wSd5,sKa8,sBb6"}, // n: check, one flight square
    {"%White%: %K%f5, %R%e3, %N%d1\n\r%Black%: %K%f3, %P%g2", "y", "wKf5,wTe3,wSd1,sKf3,sBg2"}, // y: mate away from the edge
    {"%White%: %K%g6, %R%a8, %N%c5\n\r%Black%: %K%e8, %P%e7", "y", "wKg6,wTa8,wSc5,sKe8,sBe7"}, // y: mate on the edge
    {"%White%: %K%e7, %R%a8, %N%f7\n\r%Black%: %K%g8, %P%g7", "n", "wKe7,wTa8,wSf7,sKg8,sBg7"}, // n: check, one flight square
    {"%White%: %K%g4, %R%b1, %N%b3\n\r%Black%: %K%h2, %P%g2", "n", "wKg4,wTb1,wSb3,sKh2,sBg2"}, // n: the king cannot move but is not in check
    {"%White%: %K%c8, %R%a2, %N%d2\n\r%Black%: %K%a8, %P%c7", "y", "wKc8,wTa2,wSd2,sKa8,sBc7"}, // y: mate in the corner
    {"%White%: %K%g3, %R%g1, %N%f3\n\r%Black%: %K%h1, %P%d2", "y", "wKg3,wTg1,wSf3,sKh1,sBd2"}, // y: mate in the corner
    {"%White%: %K%f1, %R%h8, %N%e4\n\r%Black%: %K%h1, %P%g3", "y", "wKf1,wTh8,wSe4,sKh1,sBg3"}, // y: mate in the corner
};

const TExBankEntry BestMove[127] = {
    {"%White%: %K%h1, %R%e3, %N%h5, %P%d2, %P%g2, %P%h2\n\r%Black%: %K%g8, %R%h7, %N%b4, %P%f7, %P%g7, %P%g6 ?", "%R%e8#", "wKh1,wTe3,wSh5,wBd2,wBg2,wBh2,sKg8,sTh7,sSb4,sBf7,sBg7,sBg6"}, // mate in one, 12 pieces
    {"%White%: %K%d8, %Q%d7, %P%e2\n\r%Black%: %K%f8, %Q%g8, %P%a7, %P%e6 ?", "%Q%e7#", "wKd8,wDd7,wBe2,sKf8,sDg8,sBa7,sBe6"}, // mate in one, 7 pieces
    {"%White%: %K%a2, %R%h8, %P%g6\n\r%Black%: %K%d8, %R%f3, %N%f8 ?", "g7", "wKa2,wTh8,wBg6,sKd8,sTf3,sSf8"}, // pin, 6 pieces
    {"%White%: %K%e1, %Q%c4, %R%h6, %P%e3, %P%c2\n\r%Black%: %K%b7, %Q%d5, %R%f5, %P%a7, %P%c7, %P%g4 ?", "%Q%a6+", "wKe1,wDc4,wTh6,wBe3,wBc2,sKb7,sDd5,sTf5,sBa7,sBc7,sBg4"}, // forced mate, 11 pieces
    {"%White%: %K%d3, %R%b8\n\r%Black%: %K%e7, %R%h7 ?", "%R%b7+", "wKd3,wTb8,sKe7,sTh7"}, // skewer, 4 pieces
    {"%White%: %K%a3, %Q%e3, %N%e8, %P%e5\n\r%Black%: %K%e6, %Q%h5, %N%b7, %P%e7 ?", "%N%g7+", "wKa3,wDe3,wSe8,wBe5,sKe6,sDh5,sSb7,sBe7"}, // fork, 8 pieces
    {"%White%: %K%g1, %N%c6, %P%e3, %P%h3, %P%f2, %P%g2\n\r%Black%: %K%c8, %R%g8, %P%b7, %P%c7, %P%d7 ?", "%N%e7+", "wKg1,wSc6,wBe3,wBh3,wBf2,wBg2,sKc8,sTg8,sBb7,sBc7,sBd7"}, // fork, 11 pieces
    {"%White%: %K%b2, %R%f6, %N%e6\n\r%Black%: %K%d6, %R%c3, %P%g7 ?", "%N%xg7+", "wKb2,wTf6,wSe6,sKd6,sTc3,sBg7"}, // discovered attack, 6 pieces
    {"%White%: %K%a1, %N%e2, %P%a7\n\r%Black%: %K%c7, %N%b8 ?", "a8=%Q%", "wKa1,wSe2,wBa7,sKc7,sSb8"}, // promotion, 5 pieces
    {"%White%: %K%f1, %Q%a4, %B%b4\n\r%Black%: %K%g5, %Q%h6 ?", "%B%d2+", "wKf1,wDa4,wLb4,sKg5,sDh6"}, // skewer, 5 pieces
    {"%White%: %K%g1, %N%h6, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%h8, %Q%d6 ?", "%N%f7+", "wKg1,wSh6,wBf2,wBg2,wBh2,sKh8,sDd6"}, // fork, 7 pieces
    {"%White%: %K%h1, %Q%e4, %N%f5, %P%g2, %P%h2\n\r%Black%: %K%g8, %Q%g4, %B%e6, %P%f7, %P%g7 ?", "%Q%xg4", "wKh1,wDe4,wSf5,wBg2,wBh2,sKg8,sDg4,sLe6,sBf7,sBg7"}, // winning a piece (capture), 10 pieces
    {"%White%: %K%h2, %R%e5, %N%f5, %P%g3, %P%h3\n\r%Black%: %K%g8, %R%g4, %B%c3, %P%f7, %P%g7, %P%h7 ?", "%R%e8#", "wKh2,wTe5,wSf5,wBg3,wBh3,sKg8,sTg4,sLc3,sBf7,sBg7,sBh7"}, // mate in one, 11 pieces
    {"%White%: %K%g4, %Q%f1, %B%f4, %P%c2\n\r%Black%: %K%f7, %Q%c3, %B%a7 ?", "%B%e5+", "wKg4,wDf1,wLf4,wBc2,sKf7,sDc3,sLa7"}, // discovered attack, 7 pieces
    {"%White%: %K%g3, %B%e1, %P%g7\n\r%Black%: %K%f7, %B%c6, %N%h8 ?", "gxh8=%Q%", "wKg3,wLe1,wBg7,sKf7,sLc6,sSh8"}, // promotion, 6 pieces
    {"%White%: %K%d1, %Q%g1, %P%d7, %P%e2\n\r%Black%: %K%e6, %Q%c4, %P%b5, %P%h5 ?", "d8=%Q%", "wKd1,wDg1,wBd7,wBe2,sKe6,sDc4,sBb5,sBh5"}, // promotion, 8 pieces
    {"%White%: %K%h4, %R%d3, %B%e5, %P%a3, %P%e3, %P%c2\n\r%Black%: %K%b6, %R%c5, %B%c3, %P%b7, %P%d7, %P%a4 ?", "%B%xc3", "wKh4,wTd3,wLe5,wBa3,wBe3,wBc2,sKb6,sTc5,sLc3,sBb7,sBd7,sBa4"}, // winning a piece (capture), 12 pieces
    {"%White%: %K%g2, %R%a5, %R%a1, %N%a3, %P%g3\n\r%Black%: %K%c8, %R%e5, %B%f6, %B%b3, %P%b7, %P%c7, %P%d7 ?", "%R%a8#", "wKg2,wTa5,wTa1,wSa3,wBg3,sKc8,sTe5,sLf6,sLb3,sBb7,sBc7,sBd7"}, // mate in one, 12 pieces
    {"%White%: %K%e1, %Q%a1, %P%a7\n\r%Black%: %K%b6, %Q%c7 ?", "a8=%N%+", "wKe1,wDa1,wBa7,sKb6,sDc7"}, // promotion, 5 pieces
    {"%White%: %K%g1, %R%e3, %N%d7, %P%f3, %P%g2, %P%h2\n\r%Black%: %K%a8, %R%c4, %N%f5, %P%a7, %P%b7 ?", "%R%e8+", "wKg1,wTe3,wSd7,wBf3,wBg2,wBh2,sKa8,sTc4,sSf5,sBa7,sBb7"}, // forced mate, 11 pieces
    {"%White%: %K%e6, %R%b7\n\r%Black%: %K%e8, %R%h5 ?", "%R%b8#", "wKe6,wTb7,sKe8,sTh5"}, // mate in one, 4 pieces
    {"%White%: %K%h2, %R%d3, %P%h3\n\r%Black%: %K%g8, %P%f7, %P%g7, %P%h7 ?", "%R%d8#", "wKh2,wTd3,wBh3,sKg8,sBf7,sBg7,sBh7"}, // mate in one, 7 pieces
    {"%White%: %K%d1, %B%b2, %P%e7\n\r%Black%: %K%c8, %B%g5, %P%e6 ?", "e8=%Q%+", "wKd1,wLb2,wBe7,sKc8,sLg5,sBe6"}, // promotion, 6 pieces
    {"%White%: %K%a2, %Q%g5, %P%f4\n\r%Black%: %K%e4, %Q%c6 ?", "%Q%g2+", "wKa2,wDg5,wBf4,sKe4,sDc6"}, // skewer, 5 pieces
    {"%White%: %K%a2, %Q%g4, %P%d4, %P%c3\n\r%Black%: %K%h7, %Q%h8, %P%h5 ?", "%Q%xh5+", "wKa2,wDg4,wBd4,wBc3,sKh7,sDh8,sBh5"}, // skewer, 7 pieces
    {"%White%: %K%e2, %Q%f2, %R%h6, %P%h5\n\r%Black%: %K%b7, %Q%h3, %R%b3, %P%g7 ?", "%Q%f7+", "wKe2,wDf2,wTh6,wBh5,sKb7,sDh3,sTb3,sBg7"}, // winning a piece, 8 pieces
    {"%White%: %K%h1, %Q%a4, %P%a3, %P%g2, %P%h2\n\r%Black%: %K%c7, %Q%f7, %P%b6, %P%c6 ?", "%Q%a7+", "wKh1,wDa4,wBa3,wBg2,wBh2,sKc7,sDf7,sBb6,sBc6"}, // skewer, 9 pieces
    {"%White%: %K%b1, %B%c5, %P%g3, %P%a2, %P%b2, %P%c2\n\r%Black%: %K%b7, %B%f8, %P%a6, %P%b6, %P%c6 ?", "%B%xf8", "wKb1,wLc5,wBg3,wBa2,wBb2,wBc2,sKb7,sLf8,sBa6,sBb6,sBc6"}, // winning a piece (capture), 11 pieces
    {"%White%: %K%g1, %Q%g4, %R%f5, %P%f2, %P%g2\n\r%Black%: %K%b8, %Q%d7, %R%c3, %P%c7, %P%b6 ?", "%R%f8+", "wKg1,wDg4,wTf5,wBf2,wBg2,sKb8,sDd7,sTc3,sBc7,sBb6"}, // discovered attack, 10 pieces
    {"%White%: %K%h1, %Q%d7, %B%g4, %P%h3, %P%d2, %P%g2\n\r%Black%: %K%f7, %Q%e7, %B%h5, %P%e6, %P%f6, %P%g6 ?", "%B%xe6+", "wKh1,wDd7,wLg4,wBh3,wBd2,wBg2,sKf7,sDe7,sLh5,sBe6,sBf6,sBg6"}, // winning a piece (capture), 12 pieces
    {"%White%: %K%g2, %R%a8, %P%c6, %P%f3, %P%g3, %P%h3\n\r%Black%: %K%e8, %R%h7, %B%d8, %P%d7, %P%f7, %P%e6 ?", "c7", "wKg2,wTa8,wBc6,wBf3,wBg3,wBh3,sKe8,sTh7,sLd8,sBd7,sBf7,sBe6"}, // pin, 12 pieces
    {"%White%: %K%b1, %Q%d3, %N%h4, %P%c5, %P%b2, %P%d2\n\r%Black%: %K%f8, %Q%b4, %N%h6, %P%e7, %P%f7, %P%g7 ?", "%Q%d8#", "wKb1,wDd3,wSh4,wBc5,wBb2,wBd2,sKf8,sDb4,sSh6,sBe7,sBf7,sBg7"}, // mate in one, 12 pieces
    {"%White%: %K%g1, %Q%g6, %R%a2, %P%f2, %P%g2\n\r%Black%: %K%g8, %Q%b8, %R%e4, %P%e7, %P%g7 ?", "%Q%xe4", "wKg1,wDg6,wTa2,wBf2,wBg2,sKg8,sDb8,sTe4,sBe7,sBg7"}, // winning a piece (capture), 10 pieces
    {"%White%: %K%a1, %N%g5, %P%c7\n\r%Black%: %K%f5, %N%c8, %N%d8 ?", "cxd8=%Q%", "wKa1,wSg5,wBc7,sKf5,sSc8,sSd8"}, // promotion, 6 pieces
    {"%White%: %K%g1, %N%d6, %P%g3, %P%f2, %P%h2\n\r%Black%: %K%h8, %R%e5, %P%g7, %P%h6 ?", "%N%f7+", "wKg1,wSd6,wBg3,wBf2,wBh2,sKh8,sTe5,sBg7,sBh6"}, // fork, 9 pieces
    {"%White%: %K%g1, %R%e4, %P%f2, %P%g2\n\r%Black%: %K%h8, %R%d7, %P%g7, %P%h7, %P%g6 ?", "%R%e8#", "wKg1,wTe4,wBf2,wBg2,sKh8,sTd7,sBg7,sBh7,sBg6"}, // mate in one, 9 pieces
    {"%White%: %K%g1, %R%b5, %N%d8, %P%b2, %P%g2, %P%h2\n\r%Black%: %K%h8, %R%e5, %B%h7, %N%c4, %P%g7 ?", "%N%f7+", "wKg1,wTb5,wSd8,wBb2,wBg2,wBh2,sKh8,sTe5,sLh7,sSc4,sBg7"}, // fork, 11 pieces
    {"%White%: %K%b2, %N%d6, %P%a3, %P%b3\n\r%Black%: %K%g7, %R%c7, %P%f6, %P%g6 ?", "%N%e8+", "wKb2,wSd6,wBa3,wBb3,sKg7,sTc7,sBf6,sBg6"}, // fork, 8 pieces
    {"%White%: %K%d2, %R%f4, %N%b6, %P%c2\n\r%Black%: %K%a7, %R%e7, %N%h8, %P%d7, %P%b4 ?", "%N%c8+", "wKd2,wTf4,wSb6,wBc2,sKa7,sTe7,sSh8,sBd7,sBb4"}, // fork, 9 pieces
    {"%White%: %K%b1, %B%h2, %P%a3, %P%c3, %P%b2\n\r%Black%: %K%b6, %Q%a7 ?", "%B%g1+", "wKb1,wLh2,wBa3,wBc3,wBb2,sKb6,sDa7"}, // skewer, 7 pieces
    {"%White%: %K%g1, %R%b3, %P%f2, %P%g2\n\r%Black%: %K%f6, %Q%f4 ?", "%R%f3", "wKg1,wTb3,wBf2,wBg2,sKf6,sDf4"}, // pin, 6 pieces
    {"%White%: %K%f1, %R%d3, %B%c5, %P%c4, %P%f2, %P%g2\n\r%Black%: %K%b8, %R%c7, %B%h6, %P%a6, %P%b6, %P%f5 ?", "%B%d6", "wKf1,wTd3,wLc5,wBc4,wBf2,wBg2,sKb8,sTc7,sLh6,sBa6,sBb6,sBf5"}, // pin, 12 pieces
    {"%White%: %K%c1, %R%e5, %B%f4, %N%e1, %P%a5, %P%d3\n\r%Black%: %K%d6, %R%g1, %B%g6, %N%a6, %P%a7 ?", "%R%g5+", "wKc1,wTe5,wLf4,wSe1,wBa5,wBd3,sKd6,sTg1,sLg6,sSa6,sBa7"}, // fork, 11 pieces
    {"%White%: %K%f2, %N%g4, %P%e3, %P%f3, %P%g3\n\r%Black%: %K%h7, %R%h5, %P%g6, %P%h6 ?", "%N%f6+", "wKf2,wSg4,wBe3,wBf3,wBg3,sKh7,sTh5,sBg6,sBh6"}, // fork, 9 pieces
    {"%White%: %K%g1, %B%e6, %N%d5, %P%b5, %P%f2, %P%h2\n\r%Black%: %K%h8, %B%a7, %N%c7, %P%h6 ?", "%N%xc7", "wKg1,wLe6,wSd5,wBb5,wBf2,wBh2,sKh8,sLa7,sSc7,sBh6"}, // winning a piece (capture), 10 pieces
    {"%White%: %K%b3, %Q%e1, %B%f2\n\r%Black%: %K%g7, %Q%h8, %B%a3 ?", "%B%d4+", "wKb3,wDe1,wLf2,sKg7,sDh8,sLa3"}, // skewer, 6 pieces
    {"%White%: %K%f1, %N%f5, %P%b7\n\r%Black%: %K%h7, %B%b8, %N%c8 ?", "bxc8=%Q%", "wKf1,wSf5,wBb7,sKh7,sLb8,sSc8"}, // promotion, 6 pieces
    {"%White%: %K%b1, %Q%e3, %B%g2, %P%e5\n\r%Black%: %K%f5, %Q%g4, %B%h4, %P%d7 ?", "%B%h3", "wKb1,wDe3,wLg2,wBe5,sKf5,sDg4,sLh4,sBd7"}, // pin, 8 pieces
    {"%White%: %K%e2, %N%h2, %P%e7\n\r%Black%: %K%g7, %N%f8 ?", "e8=%Q%", "wKe2,wSh2,wBe7,sKg7,sSf8"}, // promotion, 5 pieces
    {"%White%: %K%h1, %R%d8, %P%d7, %P%h3, %P%e2, %P%g2\n\r%Black%: %K%e5, %Q%e7 ?", "%R%e8", "wKh1,wTd8,wBd7,wBh3,wBe2,wBg2,sKe5,sDe7"}, // pin, 8 pieces
    {"%White%: %K%d3, %B%a4, %P%c4, %P%d4\n\r%Black%: %K%e8, %B%c6, %P%c7, %P%e7, %P%f6 ?", "%B%xc6+", "wKd3,wLa4,wBc4,wBd4,sKe8,sLc6,sBc7,sBe7,sBf6"}, // winning a piece (capture), 9 pieces
    {"%White%: %K%a1, %Q%a7, %R%b4, %P%e4, %P%g2\n\r%Black%: %K%g8, %Q%e8, %R%g5, %P%g7, %P%e5, %P%c4 ?", "%R%b8", "wKa1,wDa7,wTb4,wBe4,wBg2,sKg8,sDe8,sTg5,sBg7,sBe5,sBc4"}, // pin, 11 pieces
    {"%White%: %K%g1, %N%e5, %P%h3, %P%f2\n\r%Black%: %K%h8, %R%g8, %P%g7, %P%h7 ?", "%N%f7#", "wKg1,wSe5,wBh3,wBf2,sKh8,sTg8,sBg7,sBh7"}, // mate in one, 8 pieces
    {"%White%: %K%h1, %Q%b7, %R%b8, %B%d8, %P%b2, %P%h2\n\r%Black%: %K%g5, %Q%g8, %R%e6, %B%a4, %P%c6, %P%f6 ?", "%B%xf6+", "wKh1,wDb7,wTb8,wLd8,wBb2,wBh2,sKg5,sDg8,sTe6,sLa4,sBc6,sBf6"}, // discovered attack, 12 pieces
    {"%White%: %K%g2, %R%c6, %N%h6, %P%h3, %P%f2\n\r%Black%: %K%h8, %R%h7, %N%a6, %P%a7, %P%f7, %P%g7 ?", "%R%c8#", "wKg2,wTc6,wSh6,wBh3,wBf2,sKh8,sTh7,sSa6,sBa7,sBf7,sBg7"}, // mate in one, 11 pieces
    {"%White%: %K%c1, %Q%f4, %N%b3, %P%b4, %P%b2, %P%c2\n\r%Black%: %K%b7, %Q%c6, %N%h5, %P%a6, %P%b6, %P%d6 ?", "%Q%f7+", "wKc1,wDf4,wSb3,wBb4,wBb2,wBc2,sKb7,sDc6,sSh5,sBa6,sBb6,sBd6"}, // fork, 12 pieces
    {"%White%: %K%g1, %R%b3, %P%b2, %P%f2, %P%g2\n\r%Black%: %K%a8, %Q%a6, %P%b7 ?", "%R%a3", "wKg1,wTb3,wBb2,wBf2,wBg2,sKa8,sDa6,sBb7"}, // pin, 8 pieces
    {"%White%: %K%g1, %Q%a4, %B%c4, %P%f2\n\r%Black%: %K%b8, %Q%d4, %P%a7, %P%b7, %P%c7 ?", "%Q%e8+", "wKg1,wDa4,wLc4,wBf2,sKb8,sDd4,sBa7,sBb7,sBc7"}, // forced mate, 9 pieces
    {"%White%: %K%c1, %R%d7, %P%c5, %P%c3\n\r%Black%: %K%g6, %Q%f6 ?", "%R%d6", "wKc1,wTd7,wBc5,wBc3,sKg6,sDf6"}, // pin, 6 pieces
    {"%White%: %K%d1, %R%h3, %N%g6, %P%c5, %P%f3\n\r%Black%: %K%e8, %R%e5, %N%g5, %P%c7 ?", "%R%h8+", "wKd1,wTh3,wSg6,wBc5,wBf3,sKe8,sTe5,sSg5,sBc7"}, // winning a piece, 9 pieces
    {"%White%: %K%a2, %Q%h2, %P%a7, %P%g3, %P%e2\n\r%Black%: %K%b6, %Q%c7, %P%f7, %P%d6, %P%e6, %P%g6 ?", "a8=%N%+", "wKa2,wDh2,wBa7,wBg3,wBe2,sKb6,sDc7,sBf7,sBd6,sBe6,sBg6"}, // promotion, 11 pieces
    {"%White%: %K%g2, %R%e1, %N%a5, %P%e3, %P%a2\n\r%Black%: %K%b8, %R%e5, %N%b6, %P%a7 ?", "%N%c6+", "wKg2,wTe1,wSa5,wBe3,wBa2,sKb8,sTe5,sSb6,sBa7"}, // fork, 9 pieces
    {"%White%: %K%e1, %R%e2, %P%d3\n\r%Black%: %K%e6, %N%e5, %P%e7, %P%a6 ?", "d4", "wKe1,wTe2,wBd3,sKe6,sSe5,sBe7,sBa6"}, // pin, 7 pieces
    {"%White%: %K%e2, %N%a3, %P%d7\n\r%Black%: %K%f8, %N%e8 ?", "d8=%Q%", "wKe2,wSa3,wBd7,sKf8,sSe8"}, // promotion, 5 pieces
    {"%White%: %K%b1, %Q%d3, %R%h1, %P%c2\n\r%Black%: %K%g8, %Q%h8, %R%a5, %P%f7, %P%g7, %P%h7 ?", "%Q%d8#", "wKb1,wDd3,wTh1,wBc2,sKg8,sDh8,sTa5,sBf7,sBg7,sBh7"}, // mate in one, 10 pieces
    {"%White%: %K%g1, %Q%c6, %B%d6, %P%f2, %P%g2\n\r%Black%: %K%g8, %Q%f6, %P%f7, %P%g7, %P%h7 ?", "%Q%e8#", "wKg1,wDc6,wLd6,wBf2,wBg2,sKg8,sDf6,sBf7,sBg7,sBh7"}, // mate in one, 10 pieces
    {"%White%: %K%e1, %N%b6, %P%c3, %P%h2\n\r%Black%: %K%b8, %R%f8 ?", "%N%d7+", "wKe1,wSb6,wBc3,wBh2,sKb8,sTf8"}, // fork, 6 pieces
    {"%White%: %K%g1, %R%b2, %P%a5, %P%h3, %P%f2, %P%g2\n\r%Black%: %K%f6, %Q%e6 ?", "%R%b6", "wKg1,wTb2,wBa5,wBh3,wBf2,wBg2,sKf6,sDe6"}, // pin, 8 pieces
    {"%White%: %K%f1, %Q%e3, %N%h8\n\r%Black%: %K%d6, %Q%g5, %B%d8 ?", "%N%f7+", "wKf1,wDe3,wSh8,sKd6,sDg5,sLd8"}, // fork, 6 pieces
    {"%White%: %K%g1, %N%b6, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%f8, %R%c5, %P%f7, %P%g7, %P%e6 ?", "%N%d7+", "wKg1,wSb6,wBf2,wBg2,wBh2,sKf8,sTc5,sBf7,sBg7,sBe6"}, // fork, 10 pieces
    {"%White%: %K%g3, %N%d6, %P%c4, %P%b2\n\r%Black%: %K%g5, %R%d8 ?", "%N%f7+", "wKg3,wSd6,wBc4,wBb2,sKg5,sTd8"}, // fork, 6 pieces
    {"%White%: %K%c2, %N%h6, %N%b3, %P%h7\n\r%Black%: %K%d5, %B%e7, %N%d6, %P%a7, %P%c7, %P%f5, %P%g4 ?", "h8=%Q%", "wKc2,wSh6,wSb3,wBh7,sKd5,sLe7,sSd6,sBa7,sBc7,sBf5,sBg4"}, // promotion, 11 pieces
    {"%White%: %K%g2, %B%f3, %P%d3, %P%g3, %P%h3\n\r%Black%: %K%g6, %Q%f5 ?", "%B%e4", "wKg2,wLf3,wBd3,wBg3,wBh3,sKg6,sDf5"}, // pin, 7 pieces
    {"%White%: %K%e2, %Q%g2, %B%e3\n\r%Black%: %K%a5, %Q%c3, %P%e7 ?", "%B%d2", "wKe2,wDg2,wLe3,sKa5,sDc3,sBe7"}, // pin, 6 pieces
    {"%White%: %K%g1, %Q%e5, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%g8, %R%g7, %R%h7 ?", "%Q%e8#", "wKg1,wDe5,wBf2,wBg2,wBh2,sKg8,sTg7,sTh7"}, // mate in one, 8 pieces
    {"%White%: %K%g2, %N%c7, %P%f3, %P%g3, %P%h3\n\r%Black%: %K%b8, %R%c5 ?", "%N%a6+", "wKg2,wSc7,wBf3,wBg3,wBh3,sKb8,sTc5"}, // fork, 7 pieces
    {"%White%: %K%b1, %N%c5, %P%a2, %P%b2, %P%c2\n\r%Black%: %K%b8, %R%b6, %P%b7 ?", "%N%d7+", "wKb1,wSc5,wBa2,wBb2,wBc2,sKb8,sTb6,sBb7"}, // fork, 8 pieces
    {"%White%: %K%h1, %Q%f6, %N%d6, %P%h3, %P%g2\n\r%Black%: %K%h8, %R%g8, %R%h7, %P%g7 ?", "%N%f7#", "wKh1,wDf6,wSd6,wBh3,wBg2,sKh8,sTg8,sTh7,sBg7"}, // mate in one, 9 pieces
    {"%White%: %K%b1, %R%a8, %P%a2, %P%c2\n\r%Black%: %K%e4, %R%h4 ?", "%R%a4+", "wKb1,wTa8,wBa2,wBc2,sKe4,sTh4"}, // skewer, 6 pieces
    {"%White%: %K%d3, %Q%b1, %P%c7\n\r%Black%: %K%d6, %Q%a7 ?", "c8=%N%+", "wKd3,wDb1,wBc7,sKd6,sDa7"}, // promotion, 5 pieces
    {"%White%: %K%g1, %R%f2, %P%g2\n\r%Black%: %K%c6, %R%b6, %P%h5 ?", "%R%f6+", "wKg1,wTf2,wBg2,sKc6,sTb6,sBh5"}, // skewer, 6 pieces
    {"%White%: %K%g2, %Q%f6, %N%f1, %P%c5, %P%g3\n\r%Black%: %K%b8, %Q%h8, %N%b4, %P%b7, %P%c7, %P%d6 ?", "%Q%xh8+", "wKg2,wDf6,wSf1,wBc5,wBg3,sKb8,sDh8,sSb4,sBb7,sBc7,sBd6"}, // winning a piece (capture), 11 pieces
    {"%White%: %K%f1, %R%g6, %P%e2, %P%g2\n\r%Black%: %K%d8, %R%b8, %P%c7, %P%d7 ?", "%R%g8+", "wKf1,wTg6,wBe2,wBg2,sKd8,sTb8,sBc7,sBd7"}, // skewer, 8 pieces
    {"%White%: %K%b1, %N%b8, %P%a2, %P%b2, %P%c2\n\r%Black%: %K%f8, %R%e5, %P%e7, %P%f7, %P%g7 ?", "%N%d7+", "wKb1,wSb8,wBa2,wBb2,wBc2,sKf8,sTe5,sBe7,sBf7,sBg7"}, // fork, 10 pieces
    {"%White%: %K%d1, %B%g2, %P%f2\n\r%Black%: %K%c6, %B%e4, %P%d7, %P%h6 ?", "%B%xe4+", "wKd1,wLg2,wBf2,sKc6,sLe4,sBd7,sBh6"}, // winning a piece (capture), 7 pieces
    {"%White%: %K%b2, %Q%c5, %P%a3, %P%b3, %P%c3\n\r%Black%: %K%f8, %Q%e3, %P%e7, %P%f7, %P%g7, %P%f6, %P%g6 ?", "%Q%c8#", "wKb2,wDc5,wBa3,wBb3,wBc3,sKf8,sDe3,sBe7,sBf7,sBg7,sBf6,sBg6"}, // mate in one, 12 pieces
    {"%White%: %K%g1, %R%a6, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%e8, %R%f8, %P%d7, %P%e7, %P%f7 ?", "%R%a8#", "wKg1,wTa6,wBf2,wBg2,wBh2,sKe8,sTf8,sBd7,sBe7,sBf7"}, // mate in one, 10 pieces
    {"%White%: %K%h2, %R%b6, %B%a5, %P%e4, %P%g3, %P%h3\n\r%Black%: %K%g8, %R%d3, %B%h7, %P%f7, %P%g7, %P%h5 ?", "%R%b8+", "wKh2,wTb6,wLa5,wBe4,wBg3,wBh3,sKg8,sTd3,sLh7,sBf7,sBg7,sBh5"}, // forced mate, 12 pieces
    {"%White%: %K%g1, %R%c1, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%d4, %Q%d7 ?", "%R%d1+", "wKg1,wTc1,wBf2,wBg2,wBh2,sKd4,sDd7"}, // skewer, 7 pieces
    {"%White%: %K%b2, %B%a6, %N%g8, %P%h7\n\r%Black%: %K%f7, %B%e8, %B%g3, %N%b4 ?", "h8=%Q%", "wKb2,wLa6,wSg8,wBh7,sKf7,sLe8,sLg3,sSb4"}, // promotion, 8 pieces
    {"%White%: %K%a1, %R%c8, %B%d8, %P%a3, %P%b3, %P%h3\n\r%Black%: %K%g8, %R%c3, %B%e2, %P%f7, %P%g7, %P%h6 ?", "%R%xc3", "wKa1,wTc8,wLd8,wBa3,wBb3,wBh3,sKg8,sTc3,sLe2,sBf7,sBg7,sBh6"}, // winning a piece (capture), 12 pieces
    {"%White%: %K%a1, %Q%g4, %R%d2, %P%f4, %P%b3, %P%a2\n\r%Black%: %K%h7, %Q%d6, %R%f7, %P%g6, %P%h6, %P%a4 ?", "%R%xd6", "wKa1,wDg4,wTd2,wBf4,wBb3,wBa2,sKh7,sDd6,sTf7,sBg6,sBh6,sBa4"}, // forced mate, 12 pieces
    {"%White%: %K%g2, %N%b4, %P%f3, %P%g3, %P%h3\n\r%Black%: %K%b8, %R%c5, %P%c7, %P%a6, %P%b6 ?", "%N%xa6+", "wKg2,wSb4,wBf3,wBg3,wBh3,sKb8,sTc5,sBc7,sBa6,sBb6"}, // fork, 10 pieces
    {"%White%: %K%h1, %R%c2, %B%e1, %P%d4, %P%g2, %P%h2\n\r%Black%: %K%e7, %R%f6, %B%a6, %P%f7, %P%c6, %P%d6 ?", "%B%h4", "wKh1,wTc2,wLe1,wBd4,wBg2,wBh2,sKe7,sTf6,sLa6,sBf7,sBc6,sBd6"}, // pin, 12 pieces
    {"%White%: %K%e1, %R%a1\n\r%Black%: %K%e8, %R%h8 ?", "%R%a8+", "wKe1,wTa1,sKe8,sTh8"}, // skewer, 4 pieces
    {"%White%: %K%g2, %Q%e3, %B%c2, %P%g4, %P%d2\n\r%Black%: %K%d7, %Q%e6, %B%d8, %P%e5, %P%f5 ?", "%B%xf5", "wKg2,wDe3,wLc2,wBg4,wBd2,sKd7,sDe6,sLd8,sBe5,sBf5"}, // pin, 10 pieces
    {"%White%: %K%d2, %Q%g6, %B%f1\n\r%Black%: %K%d5, %Q%c6 ?", "%B%g2+", "wKd2,wDg6,wLf1,sKd5,sDc6"}, // skewer, 5 pieces
    {"%White%: %K%c1, %N%a4, %P%h7\n\r%Black%: %K%f7, %N%g8 ?", "h8=%Q%", "wKc1,wSa4,wBh7,sKf7,sSg8"}, // promotion, 5 pieces
    {"%White%: %K%b2, %P%f4, %P%a3, %P%g3, %P%d2\n\r%Black%: %K%b8, %P%a7, %P%b7, %P%c6, %P%g5 ?", "fxg5", "wKb2,wBf4,wBa3,wBg3,wBd2,sKb8,sBa7,sBb7,sBc6,sBg5"}, // pawn endgame, 10 pieces
    {"%White%: %K%g3, %B%c4, %P%c3, %P%h3, %P%b2, %P%f2\n\r%Black%: %K%f8, %B%e6, %P%c6, %P%f6, %P%h5, %P%g4 ?", "%B%xe6", "wKg3,wLc4,wBc3,wBh3,wBb2,wBf2,sKf8,sLe6,sBc6,sBf6,sBh5,sBg4"}, // winning a piece (capture), 12 pieces
    {"%White%: %K%g1, %Q%h2, %N%d5, %P%f2\n\r%Black%: %K%e8, %R%f8, %R%f7, %P%d7, %P%e7 ?", "%Q%b8#", "wKg1,wDh2,wSd5,wBf2,sKe8,sTf8,sTf7,sBd7,sBe7"}, // mate in one, 9 pieces
    {"%White%: %K%h1, %Q%b5, %N%f4, %P%g2, %P%h2\n\r%Black%: %K%f8, %Q%g7, %N%a8, %P%a7, %P%f7, %P%e6 ?", "%Q%b8+", "wKh1,wDb5,wSf4,wBg2,wBh2,sKf8,sDg7,sSa8,sBa7,sBf7,sBe6"}, // fork, 11 pieces
    {"%White%: %K%g1, %R%d2, %P%g3, %P%h2\n\r%Black%: %K%a8, %R%e5, %P%a7, %P%b7 ?", "%R%d8#", "wKg1,wTd2,wBg3,wBh2,sKa8,sTe5,sBa7,sBb7"}, // mate in one, 8 pieces
    {"%White%: %K%g1, %R%a3, %P%g2\n\r%Black%: %K%g8, %P%f7, %P%g7, %P%h7, %P%g6 ?", "%R%a8#", "wKg1,wTa3,wBg2,sKg8,sBf7,sBg7,sBh7,sBg6"}, // mate in one, 8 pieces
    {"%White%: %K%c1, %P%c3, %P%d3, %P%b2, %P%c2\n\r%Black%: %K%b5, %N%d5 ?", "c4+", "wKc1,wBc3,wBd3,wBb2,wBc2,sKb5,sSd5"}, // fork, 7 pieces
    {"%White%: %K%a3, %N%e2, %P%f7\n\r%Black%: %K%a8, %N%h6, %P%c7, %P%a5 ?", "f8=%Q%+", "wKa3,wSe2,wBf7,sKa8,sSh6,sBc7,sBa5"}, // promotion, 7 pieces
    {"%White%: %K%g2, %R%c2, %P%g3, %P%h3\n\r%Black%: %K%e7, %R%h7, %P%d6, %P%e6, %P%f6 ?", "%R%c7+", "wKg2,wTc2,wBg3,wBh3,sKe7,sTh7,sBd6,sBe6,sBf6"}, // skewer, 9 pieces
    {"%White%: %K%g1, %R%d2, %P%f2, %P%g2, %P%h2\n\r%Black%: %K%a8, %R%e6, %P%a7, %P%b7, %P%e7, %P%g6 ?", "%R%d8#", "wKg1,wTd2,wBf2,wBg2,wBh2,sKa8,sTe6,sBa7,sBb7,sBe7,sBg6"}, // mate in one, 11 pieces
    {"%White%: %K%h1, %P%g5, %P%d4, %P%h3, %P%b2\n\r%Black%: %K%g8, %P%f7, %P%g7, %P%h7, %P%c5 ?", "dxc5", "wKh1,wBg5,wBd4,wBh3,wBb2,sKg8,sBf7,sBg7,sBh7,sBc5"}, // pawn endgame, 10 pieces
    {"%White%: %K%g1, %R%h2, %B%b6, %P%a4, %P%f3, %P%g2\n\r%Black%: %K%e5, %R%d6, %B%f7, %P%d7, %P%h6 ?", "%B%c7", "wKg1,wTh2,wLb6,wBa4,wBf3,wBg2,sKe5,sTd6,sLf7,sBd7,sBh6"}, // pin, 11 pieces
    {"%White%: %K%h2, %R%f8, %B%h3\n\r%Black%: %K%e4, %R%d5 ?", "%B%g2+", "wKh2,wTf8,wLh3,sKe4,sTd5"}, // skewer, 5 pieces
    {"%White%: %K%h2, %Q%f5, %P%h3\n\r%Black%: %K%h4, %Q%e7, %P%a5, %P%h5 ?", "%Q%f4#", "wKh2,wDf5,wBh3,sKh4,sDe7,sBa5,sBh5"}, // mate in one, 7 pieces
    {"%White%: %K%a1, %R%a2\n\r%Black%: %K%f8, %R%f6, %P%e7, %P%f7, %P%g7 ?", "%R%a8#", "wKa1,wTa2,sKf8,sTf6,sBe7,sBf7,sBg7"}, // mate in one, 7 pieces
    {"%White%: %K%e1, %R%a7, %R%c1\n\r%Black%: %K%e8 ?", "%R%c8#", "wKe1,wTa7,wTc1,sKe8"}, // mate in one, 4 pieces
    {"%White%: %K%g1, %N%b3, %P%h7\n\r%Black%: %K%f8, %N%g8 ?", "h8=%Q%", "wKg1,wSb3,wBh7,sKf8,sSg8"}, // promotion, 5 pieces
    {"%White%: %K%h1, %R%f3, %N%c6, %P%g2, %P%h2\n\r%Black%: %K%c8, %R%b5, %N%c3, %P%b7, %P%c7, %P%d7 ?", "%R%f8#", "wKh1,wTf3,wSc6,wBg2,wBh2,sKc8,sTb5,sSc3,sBb7,sBc7,sBd7"}, // mate in one, 11 pieces
    {"%White%: %K%a3, %Q%b6\n\r%Black%: %K%c4, %Q%e2 ?", "%Q%a6+", "wKa3,wDb6,sKc4,sDe2"}, // skewer, 4 pieces
    {"%White%: %K%g1, %R%h1, %N%d2, %P%b2, %P%f2\n\r%Black%: %K%g8, %R%h6, %N%d6, %P%b7, %P%h7 ?", "%R%xh6", "wKg1,wTh1,wSd2,wBb2,wBf2,sKg8,sTh6,sSd6,sBb7,sBh7"}, // winning a piece (capture), 10 pieces
    {"%White%: %K%h1, %N%a5, %P%e7, %P%g3\n\r%Black%: %K%g6, %N%c5, %P%c7, %P%b6, %P%f6 ?", "e8=%Q%+", "wKh1,wSa5,wBe7,wBg3,sKg6,sSc5,sBc7,sBb6,sBf6"}, // promotion, 9 pieces
    {"%White%: %K%d1, %Q%c1, %P%e4, %P%f4, %P%d2\n\r%Black%: %K%d6, %Q%f6, %P%f7, %P%g6, %P%b5 ?", "e5+", "wKd1,wDc1,wBe4,wBf4,wBd2,sKd6,sDf6,sBf7,sBg6,sBb5"}, // fork, 10 pieces
    {"%White%: %K%g1, %R%d4, %P%g3, %P%f2\n\r%Black%: %K%g8, %P%f7, %P%g7, %P%h7, %P%e6, %P%h6 ?", "%R%d8#", "wKg1,wTd4,wBg3,wBf2,sKg8,sBf7,sBg7,sBh7,sBe6,sBh6"}, // mate in one, 10 pieces
    {"%White%: %K%h2, %R%c2, %P%g3, %P%h3\n\r%Black%: %K%f8, %P%e7, %P%f7, %P%g7, %P%g6 ?", "%R%c8#", "wKh2,wTc2,wBg3,wBh3,sKf8,sBe7,sBf7,sBg7,sBg6"}, // mate in one, 9 pieces
    {"%White%: %K%e3, %N%g2, %P%g7\n\r%Black%: %K%d7, %N%f8, %N%g8 ?", "gxf8=%Q%", "wKe3,wSg2,wBg7,sKd7,sSf8,sSg8"}, // promotion, 6 pieces
    {"%White%: %K%c1, %Q%g2, %N%b6, %P%c4\n\r%Black%: %K%d6, %Q%e7, %N%g5 ?", "%N%c8+", "wKc1,wDg2,wSb6,wBc4,sKd6,sDe7,sSg5"}, // fork, 7 pieces
    {"%White%: %K%g2, %R%c7, %B%b7, %P%d2\n\r%Black%: %K%e6, %R%d7, %B%e7, %P%h7, %P%a6 ?", "%B%c8", "wKg2,wTc7,wLb7,wBd2,sKe6,sTd7,sLe7,sBh7,sBa6"}, // pin, 9 pieces
    {"%White%: %K%g2, %R%b5, %P%c6, %P%f3, %P%h3\n\r%Black%: %K%f7, %Q%e7, %P%e6, %P%f6 ?", "%R%b7", "wKg2,wTb5,wBc6,wBf3,wBh3,sKf7,sDe7,sBe6,sBf6"}, // pin, 9 pieces
    {"%White%: %K%h1, %N%d7, %P%g2, %P%h2\n\r%Black%: %K%h7, %R%e6, %P%g6, %P%h6 ?", "%N%f8+", "wKh1,wSd7,wBg2,wBh2,sKh7,sTe6,sBg6,sBh6"}, // fork, 8 pieces
};

template<std::size_t Count>
TExData Record(AnswerKind answerKind, QString name, QString menuCaption, QString headline, QString description,
               double factor, const TExBankEntry (&questions)[Count])
{
    TExData data;
    data.AnswerKind = answerKind;
    data.Name = std::move(name);
    data.MenuCaption = std::move(menuCaption);
    data.Headline = std::move(headline);
    data.Description = std::move(description);
    data.Factor = factor;
    data.QuestionCount = static_cast<qint32>(Count);
    data.Questions = questions;
    return data;
}

} // namespace

std::array<TExData, 6> BuiltInExerciseData()
{
    return {
        Record(AnswerYesNo, QStringLiteral("Exercise#6"),
               QStringLiteral("Exercise #&6 \"Knight moves to ... (2 moves)?\""),
               QStringLiteral("Knight moves to ... (2 moves)?"),
               QStringLiteral("This time we again have a knight on a given square. You have to visualize "
                              "that knight and to tell the program if he is able to go to another given "
                              "square in now 2 moves by yes or no."),
               2.0, KnightInTwoMoves),
        Record(AnswerYesNo, QStringLiteral("Exercise#7"),
               QStringLiteral("Exercise #&7 \"Is this mate (1 Rook) ?\""),
               QStringLiteral("Is this mate (1 Rook) ?"),
               QStringLiteral("You have to \"see\" the position and to tell the program if Black is \"dead\" "
                              "or not. To say yes Black is mate click \"yes\" otherwise \"no\""),
               2.0, MateRook),
        Record(AnswerYesNo, QStringLiteral("Exercise#8"),
               QStringLiteral("Exercise #&8 \"Is this mate (1 white Rook, 1 black pawn) ?\""),
               QStringLiteral("Is this mate (1 white Rook, 1 black pawn) ?"),
               QStringLiteral("You have to \"see\" the position and to tell the program if Black is \"dead\" "
                              "or not. To say yes Black is mate click \"yes\" otherwise \"no\""),
               2.5, MateRookPawn),
        Record(AnswerYesNo, QStringLiteral("Exercise#9"),
               QStringLiteral("Exercise #&9 \"Is this mate (1 white Rook and Bishop, 1 black pawn) ?\""),
               QStringLiteral("Is this mate (1 white Rook and Bishop, 1 black pawn) ?"),
               QStringLiteral("You have to \"see\" the position and to tell the program if Black is \"dead\" "
                              "or not. To say yes Black is mate click \"yes\" otherwise \"no\""),
               3.5, MateRookBishopPawn),
        Record(AnswerYesNo, QStringLiteral("Exercise#10"),
               QStringLiteral("Exercise #&10 \"Is this mate (1 white Rook and Knight, 1 black pawn) ?\""),
               QStringLiteral("Is this mate (1 white Rook and Knight, 1 black pawn) ?"),
               QStringLiteral("You have to \"see\" the position and to tell the program if Black is \"dead\" "
                              "or not. To say yes Black is mate click \"yes\" otherwise \"no\""),
               3.5, MateRookKnightPawn),
        Record(AnswerTyped, QStringLiteral("Exercise#11"),
               QStringLiteral("Exercise #&11 \"White\u00B4s best move is\" ?"),
               QStringLiteral("White\u00B4s best move is (Easy not more then 12 pieces on the board) ?"),
               QStringLiteral("Here it gets difficult, you have to visualize the best move for white. Many "
                              "different positions. More options then \"only\" looking for mate. You have "
                              "to \"see\" the position and to tell the program what the best move for white "
                              "is. You do this by using the short algebraic notation. (e.g. h3, Ke8, Qf7, "
                              "Rc6, Ba2, Nh1 if you think white\u00B4s best move is to capture an opponents "
                              "piece use an \"x\" e.g. axb3, Kxh5, Qxe7, Nxc4. In addition you have to "
                              "tell if it is check \"+\" or checkmate \"#\" e.g. Bxa4+, Qe1#, Nf4+, Rxh1#. "
                              "A promotion is written with \"=\" and the new piece e.g. e8=Q, gxh8=Q, a8=N+. "
                              "I think you get it)"),
               5.0, BestMove),
    };
}
