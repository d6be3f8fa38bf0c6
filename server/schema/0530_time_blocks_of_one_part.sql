-- A time block may be the whole of its item's time, one part of one, as the
-- block an item is moved to the present with: such a row is kept like the
-- parts of a split. What the table holds is a consistent numbering instead:
-- at least one part, and the block's own number among them.

-- Rows stored before the check came keep their place, numbered within their
-- count the way the clients repair a block before its upload.
UPDATE public.time_blocks
    SET block_index = LEAST(GREATEST(block_index, 1), total_blocks)
    WHERE block_index < 1 OR block_index > total_blocks;

ALTER TABLE public.time_blocks
    DROP CONSTRAINT time_blocks_total_blocks_check,
    ALTER COLUMN total_blocks SET DEFAULT 1,
    ADD CONSTRAINT time_blocks_total_blocks_check CHECK (total_blocks >= 1),
    ADD CONSTRAINT time_blocks_block_index_check CHECK (block_index BETWEEN 1 AND total_blocks);
