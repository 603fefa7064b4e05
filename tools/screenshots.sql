-- A pack's records as volunteers type them, for the screenshots of
-- tools/screenshots.sh: long den names, a long city, phones with extensions,
-- long e-mail addresses, more awards than a drop-down list shows at once.
BEGIN;

INSERT INTO PackInfo ("Pack Number", Name) VALUES (3127, 'St. Brendan the Navigator Parish Cub Scouts');

INSERT INTO Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) VALUES
  (1, 1, 'Tiger', 'Roaring Tigers', 2024, 'Y'),
  (2, 3, 'Wolf', 'Howling Timberwolves', 2023, 'Y'),
  (3, 5, 'Bear', 'Grizzlies of the Rocky River', 2022, 'Y'),
  (4, 8, 'Webelos (1st Yr)', 'Thunderbirds', 2021, 'Y'),
  (5, 12, 'Webelos (2nd Yr)', 'Arrow of Light Trailblazers', 2020, 'Y'),
  (6, 14, 'Bear', 'Retired Den', 2015, 'N');

INSERT INTO Adults (Adult_SID, First_Name, MI, Last_Name, Address, City, State, Zip_Code, Phone, WorkPhone,
                    Birth_date, Pack_Start_Date, Years_In_Other_Pack, Years_In_Scouts, Note, Active, Assigned_Den_SID, Email) VALUES
  (1, 'Margaret', 'A', 'Vanderhoeven-Kowalczyk', '27415 Butternut Ridge Road', 'North Olmsted', 'Ohio', '44070-3318',
   '(440) 555-0143', '(216) 555-0199 x2271', '1982-11-17', '2019-09-05', 2, 7, 'Trained leader; CPR card until 2027.', 'Y', 5,
   'margaret.vanderhoeven-kowalczyk@northolmstedschools.org'),
  (2, 'Christopher', 'J', 'Szczepanski', '4521 Columbia Road, Apt. 12B', 'Fairview Park', 'Ohio', '44126',
   '(440) 555-0178', '(440) 555-0100 x314', '1979-02-03', '2020-08-30', 0, 5, '', 'Y', 3,
   'chris.szczepanski@clevelandclinicfoundation.org'),
  (3, 'Guadalupe', 'M', 'Hernandez-Whitfield', '30015 Lorain Road', 'North Olmsted', 'Ohio', '44070',
   '(440) 555-0112', '(440) 555-0166 x88', '1985-06-21', '2021-09-12', 1, 4, '', 'Y', NULL,
   'lupe.hernandez.whitfield@gmail.com'),
  (4, 'Bartholomew', 'T', 'O''Callaghan', '23810 Lake Road', 'Bay Village', 'Ohio', '44140',
   '(440) 555-0190', '', '1976-12-30', '2018-01-15', 3, 9, '', 'Y', NULL,
   'bart.ocallaghan@sbcglobal.net'),
  (5, 'Anne', '', 'Li', '5 Elm St', 'Westlake', 'OH', '44145', '(440) 555-0101', '', '1990-04-04', '2023-09-01', 0, 1, '',
   'Y', 1, 'anne.li@example.org'),
  (6, 'Jean-Baptiste', 'R', 'Nwachukwu-Delacroix', '26601 Brookpark Road Extension', 'North Olmsted', 'Ohio', '44070',
   '(440) 555-0155', '(216) 555-0123 x4091', '1981-08-09', '2022-09-10', 0, 3, '', 'Y', 4,
   'jb.nwachukwu-delacroix@northolmstedbusinessassociation.org');

INSERT INTO Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) VALUES
  (1, 5, 'Den Leader', 1),
  (2, 3, 'Den Leader', 1),
  (3, 3, 'Asst. Den Leader', 2),
  (5, 1, 'Tiger Cub Coach', 1),
  (6, 4, 'Co-Den Leader', 2),
  (6, 5, 'Den Chief', 3);

INSERT INTO Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) VALUES
  ('Cub Master', 4, 1),
  ('Charter Representitive', 4, 4),
  ('Committee Chair', 1, 3),
  ('Advancement Chair', 3, 5),
  ('Treasure', 2, 4);

INSERT INTO Scouts (Scout_SID, First_Name, MI, Last_Name, Address, City, State, Zip_Code, Phone, Birth_date,
                    Parent_Name1, Parent_Name2, Note, Active, Pack_Start_Date, Tigar, Years_In_Other_Pack,
                    Years_In_Scouts, School, Assigned_Den_SID, Parent1_Email, Parent1_Home_Phone, Parent1_Work_Phone,
                    Parent2_Email, Parent2_Home_Phone, Parent2_Work_Phone, Grade_In_School, Boys_Life, BSA_Number,
                    Scouts_Email, Parent1_Den_Leader_SID) VALUES
  (1, 'Maximilian', 'R', 'Vanderhoeven-Kowalczyk', '27415 Butternut Ridge Road', 'North Olmsted', 'Ohio', '44070-3318',
   '(440) 555-0143 x12', '2014-11-17', 'Margaret Vanderhoeven-Kowalczyk', 'Tomasz Vanderhoeven-Kowalczyk',
   'Allergic to bee stings; carries an EpiPen on outings.', 'Y', '2019-09-05', 'Y', 0, 6,
   'Birch Elementary School of North Olmsted', 5, 'margaret.vanderhoeven-kowalczyk@northolmstedschools.org',
   '(440) 555-0143', '(216) 555-0199 x2271', 'tomasz.vk@rockwellautomationsystems.com', '(440) 555-0143',
   '(216) 555-0101 x9912', 5, 1, '131 456 789 012', 'max.vk.scout@northolmstedschools.org', 1),
  (2, 'Olivia', 'G', 'Hernandez-Whitfield', '30015 Lorain Road', 'North Olmsted', 'Ohio', '44070', '(440) 555-0112',
   '2016-03-02', 'Guadalupe Hernandez-Whitfield', '', '', 'Y', '2021-09-12', 'N', 0, 4, 'Pine School', 3,
   'lupe.hernandez.whitfield@gmail.com', '(440) 555-0112', '(440) 555-0166 x88', '', '', '', 3, 0, '', '', NULL),
  (3, 'Liam', '', 'Szczepanski', '4521 Columbia Road, Apt. 12B', 'Fairview Park', 'Ohio', '44126', '(440) 555-0178',
   '2016-07-14', 'Christopher Szczepanski', 'Dorota Szczepanski', '', 'Y', '2020-08-30', 'Y', 0, 5,
   'Gilles-Sweet Elementary', 3, 'chris.szczepanski@clevelandclinicfoundation.org', '(440) 555-0178',
   '(440) 555-0100 x314', 'dorota.szczepanski@yahoo.com', '(440) 555-0179', '', 3, 1, '', '', NULL),
  (4, 'Noah', 'J', 'Li', '5 Elm St', 'Westlake', 'OH', '44145', '(440) 555-0101', '2018-05-30', 'Anne Li', '', '', 'Y',
   '2023-09-01', 'Y', 0, 1, 'Holly Lane Elementary', 1, 'anne.li@example.org', '(440) 555-0101', '', '', '', '', 1, 0,
   '', '', NULL),
  (5, 'Aleksandra', 'K', 'Nwachukwu-Delacroix', '26601 Brookpark Road Extension', 'North Olmsted', 'Ohio', '44070',
   '(440) 555-0155', '2015-01-09', 'Jean-Baptiste Nwachukwu-Delacroix', 'Marie-Claire Nwachukwu-Delacroix', '', 'Y',
   '2022-09-10', 'N', 1, 3, 'North Olmsted Middle School', 4,
   'jb.nwachukwu-delacroix@northolmstedbusinessassociation.org', '(440) 555-0155', '(216) 555-0123 x4091',
   'mc.delacroix@clevelandorchestra.com', '(440) 555-0156', '', 4, 1, '131 222 333 444', '', NULL),
  (6, 'Ethan', '', 'Brooks', '22 Clague Road', 'North Olmsted', 'Ohio', '44070', '(440) 555-0133', '2015-10-21',
   'Samantha Brooks', '', '', 'Y', '2020-09-01', 'Y', 0, 5, 'Birch Elementary School of North Olmsted', 5,
   'sam.brooks@outlook.com', '(440) 555-0133', '', '', '', '', 5, 0, '', '', NULL),
  (7, 'Mateo', 'L', 'Garcia', '88 Dover Center Road', 'Westlake', 'Ohio', '44145', '(440) 555-0120', '2017-02-11',
   'Rosa Garcia', 'Luis Garcia', '', 'Y', '2022-09-01', 'N', 0, 2, 'Dover Elementary', 2, 'rosa.garcia@gmail.com',
   '(440) 555-0120', '(440) 555-0121 x7', '', '', '', 2, 0, '', '', NULL),
  (8, 'William', 'H', 'Abernathy-Fitzgerald III', '29950 Lorain Road', 'North Olmsted', 'Ohio', '44070',
   '(440) 555-0199', '2017-08-08', 'Eleanor Abernathy-Fitzgerald', '', '', 'N', '2022-09-01', 'N', 0, 2,
   'Pine School', 2, 'eleanor.af@icloud.com', '(440) 555-0199', '', '', '', '', 2, 0, '', '', NULL);

-- The award catalogue: more entries than a drop-down list shows at once.
INSERT INTO Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) VALUES
  (1, 'Bobcat', 'Rank Advancement', 'The first rank of every new Cub Scout.'),
  (2, 'Tiger Badge', 'Rank Advancement', ''),
  (3, 'Wolf Badge', 'Rank Advancement', ''),
  (4, 'Bear Badge', 'Rank Advancement', ''),
  (5, 'Webelos Badge', 'Rank Advancement', ''),
  (6, 'Arrow of Light', 'Rank Advancement', 'The highest award in Cub Scouting.'),
  (7, 'Gold Arrow Point', 'Segment', ''),
  (8, 'Silver Arrow Point', 'Segment', ''),
  (9, 'Academics: Astronomy', 'Belt Loop', ''),
  (10, 'Academics: Citizenship', 'Belt Loop', ''),
  (11, 'Academics: Communicating', 'Belt Loop', ''),
  (12, 'Academics: Computers', 'Belt Loop', ''),
  (13, 'Academics: Disabilities Awareness', 'Belt Loop', ''),
  (14, 'Academics: Heritages', 'Belt Loop', ''),
  (15, 'Academics: Language and Culture', 'Belt Loop', ''),
  (16, 'Academics: Mathematics', 'Belt Loop', ''),
  (17, 'Academics: Wildlife Conservation', 'Belt Loop', ''),
  (18, 'Sports: Archery', 'Belt Loop', ''),
  (19, 'Sports: Badminton', 'Belt Loop', ''),
  (20, 'Sports: Baseball', 'Belt Loop', ''),
  (21, 'Sports: Basketball', 'Belt Loop', ''),
  (22, 'Sports: BB Gun Shooting', 'Belt Loop', ''),
  (23, 'Sports: Bicycling', 'Belt Loop', ''),
  (24, 'Sports: Bowling', 'Belt Loop', ''),
  (25, 'Sports: Fishing', 'Belt Loop', ''),
  (26, 'Sports: Golf', 'Belt Loop', ''),
  (27, 'Sports: Ice Skating', 'Belt Loop', ''),
  (28, 'Sports: Marbles', 'Belt Loop', ''),
  (29, 'Sports: Soccer', 'Belt Loop', ''),
  (30, 'Sports: Swimming', 'Belt Loop', ''),
  (31, 'Sports: Ultimate', 'Belt Loop', ''),
  (32, 'Webelos Activity Badge: Aquanaut', 'Activity Badge Pin', ''),
  (33, 'Webelos Activity Badge: Craftsman', 'Activity Badge Pin', ''),
  (34, 'Webelos Activity Badge: Engineer', 'Activity Badge Pin', ''),
  (35, 'Webelos Activity Badge: Naturalist', 'Activity Badge Pin', ''),
  (36, 'Webelos Activity Badge: Scientist', 'Activity Badge Pin', ''),
  (37, 'Cub Scout Outdoor Activity Award', 'Patch', ''),
  (38, 'World Conservation Award', 'Patch', ''),
  (39, 'Summertime Pack Award', 'Pin', ''),
  (40, 'Religious Emblem: Parvuli Dei', 'Medal', ''),
  (41, 'Pinewood Derby 1st Place', 'Trophy', ''),
  (42, 'Pinewood Derby Most Creative Design', 'Trophy', ''),
  (43, 'Den Leader Training Award', 'Patch', ''),
  (44, 'Cubmaster Award', 'Medal', ''),
  (45, 'Scouter''s Key', 'Medal', ''),
  (46, 'Cub Scout Academics Letter', 'Letter', ''),
  (47, 'Emergency Preparedness Award', 'Patch', ''),
  (48, 'Leave No Trace Awareness Award', 'Patch', '');

INSERT INTO Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, Year, Month, Quantity) VALUES
  (1, 1, '2019-11-17', 2019, 11, 1), (1, 2, '2020-05-12', 2020, 5, 1), (1, 3, '2021-05-11', 2021, 5, 1),
  (1, 4, '2022-05-10', 2022, 5, 1), (1, 5, '2023-05-09', 2023, 5, 1), (1, 9, '2021-11-17', 2021, 11, 1),
  (1, 13, '2022-12-20', 2022, 12, 1), (1, 17, '2023-02-14', 2023, 2, 1), (1, 32, '2023-10-10', 2023, 10, 1),
  (1, 35, '2023-11-17', 2023, 11, 1), (1, 37, '2022-08-08', 2022, 8, 1), (1, 42, '2024-01-27', 2024, 1, 1),
  (1, 7, '2021-12-12', 2021, 12, 2), (1, 8, '2022-02-22', 2022, 2, 3),
  (2, 1, '2021-10-19', 2021, 10, 1), (2, 3, '2022-05-10', 2022, 5, 1), (2, 29, '2022-06-01', 2022, 6, 1),
  (3, 1, '2020-10-20', 2020, 10, 1), (3, 25, '2021-07-07', 2021, 7, 1),
  (4, 1, '2023-11-14', 2023, 11, 1),
  (5, 1, '2022-10-18', 2022, 10, 1), (5, 34, '2023-12-12', 2023, 12, 1);

INSERT INTO Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, Year, Month) VALUES
  (1, 43, '2019-11-17', 2019, 11), (1, 45, '2023-12-12', 2023, 12), (4, 44, '2022-05-10', 2022, 5),
  (2, 43, '2021-03-03', 2021, 3);

COMMIT;
